/*
 * Makes the UI's enums and components known to the content loader under the names that authored
 * content uses. The shape types have their own registration function, which runs first; the input
 * content types and the components follow.
 */
#include "platform/ui/UiTypes.h"

#include "platform/content/TypeRegistration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiShape.h"

namespace platform {

void RegisterUiTypes() {
    RegisterUiShapeTypes();
    RegisterEnum<InputContentType>("InputContentType", {{"Standard", InputContentType::Standard},
                                                        {"IntegerNumber", InputContentType::IntegerNumber}});
    // Content finds a component by this string, not by the C++ class name, so changing one breaks
    // scenes that already use it.
    RegisterComponentType<Canvas>("Canvas");
    RegisterComponentType<RectTransform>("RectTransform");
    RegisterComponentType<Image>("Image");
    RegisterComponentType<Text>("Text");
    RegisterComponentType<Slider>("Slider");
    RegisterComponentType<Button>("Button");
    RegisterComponentType<InputField>("InputField");
}

}  // namespace platform
