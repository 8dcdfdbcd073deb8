// What the flash utility's link comes to in a driver that is built without the utility.
#include "engine/FrontEnd.h"

[[gnu::weak]] void OnFlashUtilityAction() {}
