// The page on which the favourites are chosen: the forms, the questions of one of them as a tree, and the list.
#pragma once

// Only from the advanced page.
void OpenFavouritesPage();
