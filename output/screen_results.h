// The results shown in the window's fields: the transition length, and the sections of a run
// in Kp, Lp, Ip(L) and Ip(R).
#pragma once

#include "base/calc_host.h"
#include "base/calc_record.h"

// Sets L = |K2 − K1| and shows it in Text5. False, showing nothing, when it does not fit.
bool SetAndShowTransitionLength(CalcRecord& record, CalcHost& host);

// The immediate display of a single run, first half: Lp of section 1 at ki, before it is
// computed.
void ShowSingleResultDistance(const CalcRecord& record, double ki, CalcHost& host);

// Second half: the key prompt, then station and slopes of section 1.
void ShowSingleResult(const CalcRecord& record, CalcHost& host);

// Empties Kp, Lp, Ip(L) and Ip(R) where they show anything, so that no section of an earlier
// calculation stands beside a new one.
void ClearResultFields(CalcHost& host);

// Section `section` of the run in Kp, Lp, Ip(L) and Ip(R) as the step-through shows it, marked
// in the diagram.
void ShowSection(const CalcRecord& record, CalcHost& host, int section);

// The computed section whose station lies nearest `station` (the first of two as near), or 0
// before any calculation.
int NearestSection(const CalcRecord& record, double station);

// Sections 1 to `sections` one after the other, each after the key prompt; its button to the
// last section shows that one next and ends.
void StepThroughResults(const CalcRecord& record, CalcHost& host, int sections);
