// The settings' refusals in words: a field's name, what is wrong with its text and what would be
// accepted, for the command line, the route window and the page alike.
#pragma once

#include <string>

#include "route/model/setting_field.h"

// A field's name as refusals give it: "DL", "S", "E", "I1", "B′", "最大渐变率", "最小渐变率",
// the method's and cross section's (SectionFieldName), "设计速度".
std::string SettingFieldName(SettingField field);

// What is wrong and what would be accepted: "断面间距须大于零，以米计，例如 20。".
std::string SettingRefusalReason(const FieldProblem& problem);

// The field's name (SettingFieldName), a full-width colon and the reason: "DL：断面间距须……".
std::string SettingRefusalMessage(const FieldProblem& problem);
