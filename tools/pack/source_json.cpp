/*
 * Parses JSON by recursive descent in one forward pass, building an ordered tree and, beside it, a
 * map from each value's pointer to its line. Syntax mistakes throw at once with line and column;
 * mistakes that a caller finds later go through Fail, which looks the line up in that map. All
 * parsing happens in the SourceJson constructor, so an object that exists holds a complete
 * document.
 */
#include "source_json.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>

namespace corvane::pack {
namespace {

// Borrows the owner's file name, its line map and the text, so it must not outlive the constructor
// call that makes it. at_ is the next unread character.
class Reader {
 public:
  Reader(const SourceJson& owner, std::string_view text, std::map<std::string, int>& lines)
      : file_(owner.File()), text_(text), lines_(lines) {}

  nlohmann::ordered_json Document() {
    auto value = Value("");
    Space();
    if (at_ < text_.size()) Error("text after the end of the document");
    return value;
  }

 private:
  // Blames the character at at_, so some callers move at_ back before calling. Columns count bytes
  // from 1: in {"a": tru} the t has index 6 and is reported as column 7.
  [[noreturn]] void Error(const std::string& message) const {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < at_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw SourceError(fmt::format("{}:{}:{}: {}", file_, line, column, message));
  }
  // The reader only moves forward, so the line count is kept up to date as it goes.
  int Line() {
    for (; scanned_ < at_; ++scanned_) line_ += text_[scanned_] == '\n';
    return line_;
  }
  void Space() {
    while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
  }
  char Peek() {
    Space();
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  void Expect(char c) {
    if (Peek() != c) Error(fmt::format("expected '{}'", c));
    ++at_;
  }

  nlohmann::ordered_json Value(const std::string& pointer) {
    // Peek must run before Line: it skips white space, so a value written on the line below its
    // key is recorded with its own line.
    char c = Peek();
    lines_[pointer] = Line();
    if (c == '{') return Object(pointer);
    if (c == '[') return Array(pointer);
    if (c == '"') return String();
    if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return Number();
    // At the end of the text at_ equals the size; substr allows that and gives an empty view,
    // which matches no word, so the checks below the loop report it.
    for (auto [word, value] : {std::pair<std::string_view, nlohmann::ordered_json>{"true", true},
                               {"false", false},
                               {"null", nullptr}})
      if (text_.substr(at_, word.size()) == word) {
        at_ += word.size();
        return value;
      }
    if (c == '\0') Error("the document ends too early");
    Error(fmt::format("unexpected '{}'", c));
  }

  nlohmann::ordered_json Object(const std::string& pointer) {
    Expect('{');
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    if (Peek() == '}') return ++at_, object;
    while (true) {
      if (Peek() != '"') Error("expected a key in quotes");
      const std::size_t keyStart = at_;
      std::string key = String();
      if (object.contains(key)) {
        // Back to the opening quote, so that the error points at the second key and not behind it.
        at_ = keyStart;
        Error(fmt::format("\"{}\" is given twice", key));
      }
      Expect(':');
      object[key] = Value(pointer + "/" + key);
      if (Peek() == ',') {
        // After a comma the loop demands another key, so a trailing comma as in {"a": 1,} is
        // refused.
        ++at_;
        continue;
      }
      Expect('}');
      return object;
    }
  }

  nlohmann::ordered_json Array(const std::string& pointer) {
    Expect('[');
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    if (Peek() == ']') return ++at_, array;
    while (true) {
      // The size before the push is the index of the new element, so the first one under "/rows"
      // is recorded as "/rows/0".
      array.push_back(Value(fmt::format("{}/{}", pointer, array.size())));
      if (Peek() == ',') {
        ++at_;
        continue;
      }
      Expect(']');
      return array;
    }
  }

  std::string String() {
    Expect('"');
    std::string out;
    while (true) {
      if (at_ >= text_.size()) Error("a text is not closed");
      char c = text_[at_++];
      if (c == '"') return out;
      if (c == '\n') {
        // Back onto the line break; otherwise the error would name column 1 of the next line.
        --at_;
        Error("a text runs past the end of its line");
      }
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (at_ >= text_.size()) Error("a text is not closed");
      char e = text_[at_++];
      switch (e) {
        case 'n':
          out.push_back('\n');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case '"':
        case '\\':
        case '/':
          out.push_back(e);
          break;
        case 'u': {
          unsigned code = 0;
          auto [end, ec] =
              std::from_chars(text_.data() + at_, text_.data() + std::min(at_ + 4, text_.size()), code, 16);
          // from_chars stops at the first character that is not a hex digit, so the end is
          // compared too: all four digits must be there.
          if (ec != std::errc() || end != text_.data() + at_ + 4) Error("bad \\u escape");
          at_ += 4;
          if (code < 0x80) {
            out.push_back(static_cast<char>(code));
          } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
          } else {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
          }
          break;
        }
        default:
          Error(fmt::format("unknown escape \\{}", e));
      }
    }
  }

  nlohmann::ordered_json Number() {
    std::size_t start = at_;
    if (text_[at_] == '-') ++at_;
    // Collects every character that can occur in a number and leaves the grammar to the library:
    // "1.2.3" is taken whole and then refused as one bad number.
    while (at_ < text_.size() &&
           (std::isdigit(static_cast<unsigned char>(text_[at_])) || text_[at_] == '.' || text_[at_] == 'e' ||
            text_[at_] == 'E' || text_[at_] == '+' || text_[at_] == '-'))
      ++at_;
    auto parsed = nlohmann::ordered_json::parse(text_.substr(start, at_ - start), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_number()) {
      at_ = start;
      Error("bad number");
    }
    return parsed;
  }

  const std::string& file_;
  std::string_view text_;
  std::map<std::string, int>& lines_;
  std::size_t at_ = 0;
  std::size_t scanned_ = 0;
  int line_ = 1;
};

}  // namespace

SourceJson::SourceJson(std::string file, std::string_view text) : file_(std::move(file)) {
  // Done in the body because root_ is declared before lines_: in the initializer list the reader
  // would fill a map that is not constructed yet.
  root_ = Reader(*this, text, lines_).Document();
}

int SourceJson::LineOf(const std::string& pointer) const {
  std::string p = pointer;
  while (true) {
    // An unknown pointer loses its last step until a known one is left: a missing
    // "/solids/2/shape" gives the line of "/solids/2". The root is recorded under "", where the
    // walk ends. Pointers must be empty or start with '/'.
    if (auto it = lines_.find(p); it != lines_.end()) return it->second;
    if (p.empty()) return 1;
    p = p.substr(0, p.rfind('/'));
  }
}

void SourceJson::Fail(const std::string& pointer, const std::string& message) const {
  throw SourceError(fmt::format("{}:{}: {}: {}", file_, LineOf(pointer), FieldName(pointer), message));
}

std::string FieldName(const std::string& pointer) {
  if (pointer.empty()) return "document";
  std::string out;
  std::size_t start = 1;
  while (start <= pointer.size()) {
    std::size_t end = pointer.find('/', start);
    std::string part = pointer.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Any part made of digits alone counts as an index, so an object key "7" is shown in brackets
    // too.
    bool index =
        !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return std::isdigit(c); });
    out += index ? "[" + part + "]" : (out.empty() ? "" : ".") + part;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace corvane::pack
