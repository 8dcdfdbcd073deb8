// The page of tiles that stands behind setup, and the two menus that it opens.
#pragma once

// Makes it the current page.
void ShowFrontPage();
// Stores the order into which the tiles were dragged.
void SaveFrontPageOrder();

void OpenBootOrderPage();
void OpenBbsMenu();
