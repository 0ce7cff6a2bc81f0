#include "change_res.h"

#include <optional>

namespace pp::displaymode {

namespace {

// Element `position` of `list` as an integer, or nothing when the list has no
// such element or the element is not a number.
std::optional<std::int32_t> IntegerElement(const ScriptServices& host, const MoaValue& list,
                                           std::int32_t position) {
  MoaValue element{};
  if (host.lists->methods->GetValueByIndex(host.lists, &list, position, &element) != kMoaOk) {
    return std::nullopt;
  }
  std::int32_t number = 0;
  const MoaError converted = host.values->methods->ValueToInteger(host.values, &element, &number);
  host.values->methods->ReleaseValue(host.values, &element);
  if (converted != kMoaOk) {
    return std::nullopt;
  }
  return number;
}

// The size the script asks for. Elements after the second are ignored. A
// list too short or not of numbers asks for nothing: switching the display
// to whatever a failed conversion left behind would be worse than no change.
std::optional<DisplaySize> RequestedSize(const ScriptServices& host, const MoaValue* resolution) {
  if (resolution == nullptr) {
    return std::nullopt;
  }
  const std::optional<std::int32_t> width = IntegerElement(host, *resolution, 1);
  if (!width) {
    return std::nullopt;
  }
  const std::optional<std::int32_t> height = IntegerElement(host, *resolution, 2);
  if (!height) {
    return std::nullopt;
  }
  return DisplaySize{*width, *height};
}

void AppendInteger(const ScriptServices& host, MoaValue& list, std::int32_t number) {
  MoaValue value{};
  host.values->methods->IntegerToValue(host.values, number, &value);
  host.lists->methods->AppendValue(host.lists, &list, &value);
  host.values->methods->ReleaseValue(host.values, &value);
}

}  // namespace

MoaError ChangeRes(const ScriptServices& host, const MoaValue* resolution, MoaValue& result,
                   DisplayBackend& display) {
  const DisplaySize old = display.CurrentSize();
  if (const std::optional<DisplaySize> size = RequestedSize(host, resolution)) {
    display.ChangeSize(*size);
  }
  // The host's answers are not looked at here: a list that cannot be built
  // leaves the script with whatever the host put in the result.
  host.lists->methods->NewList(host.lists, &result);
  AppendInteger(host, result, old.width);
  AppendInteger(host, result, old.height);
  return kMoaOk;
}

}  // namespace pp::displaymode
