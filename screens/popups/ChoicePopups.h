// The two small lists that open under their buttons on the advanced page and on the dashboard.
#pragma once

// The chosen language is stored at once, and every page is shown in it.
void OpenLanguagePopup();
// The choice is saved or discarded with the forms' values.
void OnLightingKey();
