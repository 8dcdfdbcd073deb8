// The panels of the update from the internet. One at a time lies over the flash page.
#pragma once

#include "screens/dialogs/Dialog.h"
#include "update/internet/Connection.h"

extern SetupPage gInternetPage;

// What most panels have. A panel numbers its other nodes from FIRST_PANEL_NODE.
enum : NODE_ID { NODE_PANEL_TITLE = 1, NODE_PANEL_TEXT, NODE_PANEL_RULE, NODE_PANEL_WAIT, FIRST_PANEL_NODE };

// In place of the panel that is shown, which goes with all that was typed into it.
void ShowPanel(MenuTemplate Rows, LayoutTable Layout, NODE_ID Focus);
void CloseInternetPage();

// Connects, and goes on to the new version or to a result.
void ConnectAndCheck(const CONNECTION_SETTINGS& Settings);

// ConnectionPanels.cpp
void ShowConnectionTypePanel();
