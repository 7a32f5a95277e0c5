// The hidden test of the JSON library on the text of Memo2.
#include <memory>

#include "app/JsonByteChars.h"
#include "app/MainForm.h"
#include "json/QxJSONParser.h"
#include "json/QxJSONValues.h"

void TForm1::Button7Click(TComponent*) {
  // The parser reads a UTF-8 document one byte per character, as web answers arrive.
  const std::unique_ptr<TqxJSONbase> root = TqxJSON::ParseDocument(Utf8ByteChars(Memo2->Text()));
  const auto* object = dynamic_cast<const TqxJSONobject*>(root.get());
  if (!object) return;
  // The name is looked up with its double quotes.
  const TqxJSONbase* member = object->MemberByName(u"\"from.name\"");
  if (!member) return;
  const String value = VarToStr(member->GetVariantValue());
  Memo2->Lines().Add(u"");
  Memo2->Lines().Add(u" " + value);
  SetCaption(value);
}
