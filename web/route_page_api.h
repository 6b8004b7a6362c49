// The browser page's way into the core: C functions over the route and the transition
// calculation, each answering with JSON text (or file bytes) that stays valid until the next call.
#pragma once

extern "C" {

// Numeric inputs such as interval, width and the rates arrive as text; only crown is an int. A
// caller that needs two answers at once must copy the first before making the next call.
const char* page_route(const char* interval, const char* from, const char* to, const char* width,
                       const char* max_rate, const char* min_rate, const char* i1,
                       const char* breaks, int crown, const char* section);
int page_grid_set(const char* text);
// Reads a window of the grid, starting at first and covering count entries, rather than the whole
// grid. page_rows and page_check take the same first and count pair.
const char* page_grid(int first, int count);
const char* page_grid_text();
int page_cell(int row, int column, const char* text);
int page_grid_rows(int at, int count);
const char* page_rows(int first, int count);
// Takes a from–to range as doubles and a column count, the same shape as page_labels,
// page_outline, page_heights and page_profile_lines.
const char* page_spans(double from, double to, int columns);
const char* page_labels(double from, double to, int columns, double em);
const char* page_check(int first, int count);
const char* page_csv();
const char* page_tsv();
int page_answer_size();
const char* page_outline(int left, double from, double to, int columns);
const char* page_heights(double from, double to, int columns);
// Takes max_ticks instead of a column count, so here the caller caps how many ticks come back.
const char* page_ticks(double from, double to, int max_ticks);
int page_nearest(double station);
const char* page_paste(const char* text, int row, int column, const char* breaks);
// Takes a byte pointer with an explicit size, as page_criteria, page_breaks and
// page_elevation_file do.
const char* page_open(const char* bytes, int size);
// page_report, page_workbook and page_drawing take the same eight text parameters in the same
// order, so one set of page fields can feed all three.
const char* page_report(const char* file_name, const char* project, const char* section,
                        const char* designer, const char* checker, const char* date,
                        const char* reviewer, const char* drawing);
const char* page_criteria(const char* bytes, int size, const char* name);
int page_speed(int choice);
const char* page_texts();
const char* page_transition(const char* turn, const char* position, const char* k1, const char* i1,
                            const char* k2, const char* i2, const char* ki, const char* dl);
const char* page_note(int what, const char* name, int count);
const char* page_workbook(const char* file_name, const char* project, const char* section,
                          const char* designer, const char* checker, const char* date,
                          const char* reviewer, const char* drawing);
const char* page_drawing(const char* file_name, const char* project, const char* section,
                         const char* designer, const char* checker, const char* date,
                         const char* reviewer, const char* drawing);
const char* page_breaks(const char* bytes, int size);
const char* page_sheet(const char* strings, const char* cells, const char* sheet);
const char* page_workbook_fault(int fault, int limit, const char* detail, const char* sheets);
const char* page_profile(const char* profile, const char* ground, const char* profile_name,
                         const char* ground_name);
const char* page_profile_lines(double from, double to, int columns);
const char* page_elevation_file(int table, const char* bytes, int size);
}
