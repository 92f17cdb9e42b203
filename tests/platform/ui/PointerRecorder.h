/*
 * Turns pointer callbacks into text that a test can compare as a list. Each handler passes its
 * event name to one shared function, which stores the event data and appends a line, so several
 * recorders given the same log show the order of events across objects.
 */
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/PointerHandlers.h"

#include <string>
#include <vector>

namespace ui_tests {

// Takes every pointer event and writes "Object:event" lines into a shared log.
class PointerRecorder final : public platform::Component,
                              public platform::IPointerDownHandler,
                              public platform::IPointerUpHandler,
                              public platform::IPointerClickHandler,
                              public platform::IBeginDragHandler,
                              public platform::IDragHandler,
                              public platform::IEndDragHandler {
public:
    // The log is borrowed: it must outlive the recorder, or at least the last event sent to it.
    explicit PointerRecorder(std::vector<std::string>& log) : _log(&log) {}

    void OnPointerDown(const platform::PointerEventData& data) override { Record("down", data); }
    void OnPointerUp(const platform::PointerEventData& data) override { Record("up", data); }
    void OnPointerClick(const platform::PointerEventData& data) override { Record("click", data); }
    void OnBeginDrag(const platform::PointerEventData& data) override { Record("beginDrag", data); }
    void OnDrag(const platform::PointerEventData& data) override { Record("drag", data); }
    void OnEndDrag(const platform::PointerEventData& data) override { Record("endDrag", data); }

    // Data of the latest event of whatever kind. After a lift that ends a drag it holds the
    // endDrag data, not that of the up.
    platform::PointerEventData last;

private:
    void Record(const char* event, const platform::PointerEventData& data) {
        last = data;
        _log->push_back(GetGameObject().Name() + ":" + event);
    }

    std::vector<std::string>* _log;
};

}  // namespace ui_tests
