// The method's and the cross section's fields as the front ends show them: each field's name as
// refusals give it, its caption with the unit typed in it, and the names a chosen one offers.
#pragma once

#include <string>
#include <vector>

#include "route/model/setting_field.h"

// The name of a method's or cross section's field ("路面宽度"); "" for any other field.
const char* SectionFieldName(SettingField field);

// Its caption: the name with the unit of a typed value, "路面宽度（m）", "路肩横坡（%）".
std::string SectionFieldCaption(SettingField field);

// The names a chosen field offers, the default first; none for a typed one.
std::vector<std::string> SectionFieldChoices(SettingField field);

// What a widening must be: "加宽须不小于零……".
std::string WideningAccepted();
