// The simple mode: the machine at a glance, its tuning and its boot order, on one page.
//
// What the user changes here goes into the variable cache at once, and is saved or discarded with the forms' values.
#pragma once

#include "screens/tree/Pages.h"

// The nodes of the dashboard that others look for.
enum : NODE_ID { NODE_DASHBOARD_LANGUAGE = 0xB000, NODE_DASHBOARD_LIGHTING, NODE_DASHBOARD_FIRST_PRIVATE };

extern SetupPage gDashboardRoot;

bool IsDashboardShown();

// Makes it the current page, with fresh values; it is built on first use. Without memory the page stays as it was.
void EnterDashboard();
void LeaveDashboardToAdvanced();
// From either mode to the other; on any other page, nothing.
void OnModeToggleKey();

// The variable cache has been loaded anew, from storage or with defaults.
void ReloadDashboardValues(bool AreStandardDefaults);
// From the CPU fan's record.
void RefreshDashboardFanGraph();
