#pragma once

#include <QString>

class CScriptedUser;

// Step 1 of locating a food played as a search for the text, and step 2 as picking the food of that name.
void PickBySearch(CScriptedUser& user, const QString& text, const QString& food);
