// Writing and reading the state file, strictly: one field per line in a fixed order.
#include "app/state_file.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>
#include <vector>

#include "notation/number_text.h"

namespace {

// The trailing space is part of the prefix, so ReadStateFile accepts only the first line
// "superelevation-state N", the same line ReadRecord later reads again through Field.
constexpr std::string_view kMagic = "superelevation-state ";
// A limit in bytes rather than characters: a UTF-8 case text of Chinese characters reaches it at
// roughly a third as many characters.
constexpr std::size_t kMaxCaseTextBytes = 256;
// The bound keeps the cast to int16_t in ReadRecord in range, and it also bounds the slot lines
// read, at most 32766 + 2.
constexpr int kMaxSectionCount = 32766;

template <class Number>
std::string Text(Number value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// The lines of the file, each without its newline; nullopt when the last has none.
std::optional<std::vector<std::string_view>> Lines(std::string_view bytes) {
  // Every line must end in '\n': a file whose last line has none, such as one cut short, is
  // refused whole; an empty input gives no lines, which ReadStateFile refuses.
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      return std::nullopt;
    }
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// A whole token as a finite number, nothing before or after it.
template <class Number>
std::optional<Number> ParseNumber(std::string_view token) {
  Number value{};
  const char* end = token.data() + token.size();
  // The whole token must be used, so "1.5x" and " 1.5" are refused; from_chars takes no leading
  // '+', and the isfinite test refuses "inf" and "nan", which from_chars would otherwise accept.
  const auto [stop, ec] = std::from_chars(token.data(), end, value);
  if (ec != std::errc() || stop != end || token.empty() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> ParseInt(std::string_view token) {
  // The integer form follows the same whole-token rule without the finite test: "-3" is read and
  // "+3" is refused.
  int value = 0;
  const char* end = token.data() + token.size();
  const auto [stop, ec] = std::from_chars(token.data(), end, value);
  if (ec != std::errc() || stop != end || token.empty()) {
    return std::nullopt;
  }
  return value;
}

// Reads the lines one by one, each "name value", in the order they were written.
class LineReader {
 public:
  explicit LineReader(const std::vector<std::string_view>& lines) : lines_(lines) {}

  // The value of the next line if it is named `name`.
  std::optional<std::string_view> Field(std::string_view name) {
    if (next_ >= lines_.size()) {
      return std::nullopt;
    }
    const std::string_view line = lines_[next_];
    // The name must be followed by a space, so "K10 5" does not match "K1"; a line "CaseText "
    // matches and yields an empty value. The reader moves on only when the name matches.
    if (line.size() < name.size() + 1 || line.substr(0, name.size()) != name ||
        line[name.size()] != ' ') {
      return std::nullopt;
    }
    ++next_;
    return line.substr(name.size() + 1);
  }

  template <class T>
  bool Number(std::string_view name, T& into) {
    const std::optional<std::string_view> value = Field(name);
    const std::optional<T> number = value ? ParseNumber<T>(*value) : std::nullopt;
    if (number) {
      into = *number;
    }
    return number.has_value();
  }

  bool Int(std::string_view name, int& into) {
    const std::optional<std::string_view> value = Field(name);
    const std::optional<int> number = value ? ParseInt(*value) : std::nullopt;
    if (number) {
      into = *number;
    }
    return number.has_value();
  }

  bool AtLast(std::string_view line) const {
    // "end" must be the very next line and the last one, so anything after it refuses the file.
    return next_ + 1 == lines_.size() && lines_[next_] == line;
  }

 private:
  const std::vector<std::string_view>& lines_;
  std::size_t next_ = 0;
};

// Bytes of 0x80 and above pass, so UTF-8 text is kept, while a tab, a carriage return or DEL
// refuse it.
bool PlainText(std::string_view text) {
  if (text.size() > kMaxCaseTextBytes) {
    return false;
  }
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      return false;
    }
  }
  return true;
}

// One slot: "slot station left right".
bool ReadSlot(LineReader& reader, CalcRecord& record) {
  // The value splits at its first two spaces: the station before the first, the left slope between
  // them, and the right slope after the second; a fourth field leaves a space in the right slope,
  // which ParseNumber refuses.
  const std::optional<std::string_view> slot = reader.Field("slot");
  if (!slot) {
    return false;
  }
  const std::size_t first = slot->find(' ');
  const std::size_t second = first == std::string_view::npos ? first : slot->find(' ', first + 1);
  if (second == std::string_view::npos) {
    return false;
  }
  const auto station = ParseNumber<double>(slot->substr(0, first));
  const auto left = ParseNumber<float>(slot->substr(first + 1, second - first - 1));
  const auto right = ParseNumber<float>(slot->substr(second + 1));
  if (!station || !left || !right) {
    return false;
  }
  // The three vectors grow together, and only after all three numbers have parsed, so they stay
  // the same length.
  record.Stations.push_back(*station);
  record.LeftSlopes.push_back(*left);
  record.RightSlopes.push_back(*right);
  return true;
}

// Whether the counts are those a completed single or continuous run leaves.
bool CountsOfARun(int section_count, int computed) {
  if (section_count < 0 || section_count > kMaxSectionCount) {
    return false;
  }
  // A run of 10 sections has computed 11; the only other pair allowed is 1 computed of 1 section.
  return computed == section_count + 1 || (computed == 1 && section_count == 1);
}

std::optional<CalcRecord> ReadRecord(const std::vector<std::string_view>& lines) {
  LineReader reader(lines);
  CalcRecord r;
  int section_count = 0;
  int version = 0;
  // The fields must appear in exactly the order StateFileBytes writes them; the version line is
  // read again here, although ReadStateFile has already checked its value.
  const bool fields = reader.Int("superelevation-state", version) &&
                      reader.Number("TurnDirection", r.TurnDirection) &&
                      reader.Number("CurvePosition", r.CurvePosition) &&
                      reader.Number("K1", r.K1) && reader.Number("K2", r.K2) &&
                      reader.Number("I1", r.I1) && reader.Number("I2", r.I2) &&
                      reader.Number("L", r.L) && reader.Number("DL", r.DL) &&
                      reader.Int("SectionCount", section_count) &&
                      reader.Int("ComputedSections", r.ComputedSections);
  if (!fields || !CountsOfARun(section_count, r.ComputedSections) || r.L < 0) {
    return std::nullopt;
  }
  r.SectionCount = static_cast<int16_t>(section_count);
  const std::optional<std::string_view> case_text = reader.Field("CaseText");
  if (!case_text || !PlainText(*case_text)) {
    return std::nullopt;
  }
  r.CaseText = std::string(*case_text);
  // Each run holds section_count + 2 slots: 10 sections need 12 slot lines, and one fewer or one
  // more refuses the file.
  for (int slot = 0; slot < section_count + 2; ++slot) {
    if (!ReadSlot(reader, r)) {
      return std::nullopt;
    }
  }
  if (!reader.AtLast("end")) {
    return std::nullopt;
  }
  return r;
}

}  // namespace

std::string StateFileBytes(const CalcRecord& r) {
  std::string bytes;
  // Every field is one line "name value\n", the form LineReader::Field reads back.
  const auto line = [&bytes](std::string_view name, const std::string& value) {
    bytes += name;
    bytes += ' ';
    bytes += value;
    bytes += '\n';
  };
  line("superelevation-state", WholeNumberText(kStateFileVersion));
  line("TurnDirection", Text(r.TurnDirection));
  line("CurvePosition", Text(r.CurvePosition));
  line("K1", Text(r.K1));
  line("K2", Text(r.K2));
  line("I1", Text(r.I1));
  line("I2", Text(r.I2));
  line("L", Text(r.L));
  line("DL", Text(r.DL));
  line("SectionCount", WholeNumberText(r.SectionCount));
  line("ComputedSections", WholeNumberText(r.ComputedSections));
  // The case text is written as it stands, so a text that fails PlainText writes a file
  // ReadStateFile refuses.
  line("CaseText", r.CaseText);
  // The slopes are indexed by the stations' count, which requires the three vectors to be the same
  // length; the file reads back only when they hold SectionCount + 2 entries.
  for (std::size_t i = 0; i < r.Stations.size(); ++i) {
    line("slot", Text(r.Stations[i]) + ' ' + Text(r.LeftSlopes[i]) + ' ' + Text(r.RightSlopes[i]));
  }
  bytes += "end\n";
  return bytes;
}

StateRead ReadStateFile(std::string_view bytes) {
  // The size limit comes before any splitting, which bounds the memory the lines take.
  if (bytes.size() > kMaxStateFileBytes) {
    return {};
  }
  const std::optional<std::vector<std::string_view>> lines = Lines(bytes);
  if (!lines || lines->empty() || !lines->front().starts_with(kMagic)) {
    return {};
  }
  const std::optional<int> version = ParseInt(lines->front().substr(kMagic.size()));
  if (!version || *version < 1) {
    return {};
  }
  // A newer version is reported as such before its fields are read, so a layout this reader does
  // not know is never read as the current one; version 0 or below, like every malformed file,
  // gives the default {}.
  if (*version > kStateFileVersion) {
    return {StateOutcome::FutureVersion, {}};
  }
  std::optional<CalcRecord> record = ReadRecord(*lines);
  if (!record) {
    return {};
  }
  return {StateOutcome::Read, std::move(*record)};
}
