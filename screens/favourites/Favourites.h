// The user's list of favourite questions. It lasts for one run of setup, and is stored only by the save page.
#pragma once

#include "forms/tables/Tables.h"

// The stored list; without one the default list, unless the user has deleted them all.
void LoadFavourites();
EFI_STATUS SaveFavourites();

// In the order of the list. A record whose question no longer exists is left out here, but stays in the list.
Vector<const CONTROL_DESCRIPTOR*> GetFavouriteQuestions();

// False when it is there already, or the list is full.
bool AddFavourite(const CONTROL_DESCRIPTOR& Question);
bool RemoveFavouriteRecord(const CONTROL_DESCRIPTOR& Question);
void DeleteAllFavourites();
void RecoverDefaultFavourites();
