/*
 * Registers a label's fields for loading and gives its alignment a codec that matches the nine
 * names exactly, case included; anything else raises a DataError quoting the value.
 */
#include "platform/ui/Text.h"

#include "platform/data/ComponentRegistry.h"
#include "platform/data/FieldCodec.h"

namespace fb {

template <>
struct FieldCodec<TextAlignment> {
  static const char* Name() { return "alignment"; }
  static void Read(TextAlignment& out, const Json& j, LoadContext&) {
    if (!j.is_string() || !ParseTextAlignment(j.get<std::string>(), out))
      throw DataError("expected an alignment (UpperLeft ... LowerRight), got " + j.dump());
  }
  // Hands the alignment out under the same spelling that Read accepts.
  static ScriptValue Value(const TextAlignment& a) {
    return ScriptValue::Text(TextAlignmentName(a));
  }
};

FB_FIELD_KIND_HERE(TextAlignment);

FB_COMPONENT(Text) {
  type.Field("text", &Text::text);
  type.Field("color", &Text::color);
  type.Field("fontSize", &Text::fontSize);
  type.Field("alignment", &Text::alignment);
  type.Field("bold", &Text::bold);
}

}  // namespace fb
