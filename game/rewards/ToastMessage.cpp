/*
 * Chains the stages of a toast's life, each from the completion of the one before. The callbacks
 * hold a Ref and test it, so a toast destroyed early simply ends the chain.
 */
#include "game/rewards/ToastMessage.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

static const bool kToastEnumRegistered = [] {
    engine::registerEnum<ToastMessage::Position>({{"top", 0}, {"bottom", 1}});
    return true;
}();

LOBSHOT_REGISTER(ToastMessage, "ToastMessage").field("Toast", &ToastMessage::Toast);

void ToastMessage::MakeText(const std::string& text, float duration, Position) {
    Toast->setText(text);
    engine::Tween::fade(*Toast, 0, 0.001f);
    engine::Ref<ToastMessage> self(*this);
    engine::Tween::fade(*Toast, 1, kFadeIn).onComplete([self, duration] {
        if (!self || !self->Toast) return;
        // duration serves twice, as the wait and as the fade time: 2 gives half a second in, 2
        // seconds held and 2 seconds out.
        engine::Tween::fade(*self->Toast, 0, duration).setDelay(duration).onComplete([self] {
            if (self) self->engine().destroy(self->gameObject());
        });
    });
}

void ToastMessage::SetPosition(engine::RectTransform& rectTransform, Position position) {
    if (position == Position::top) {
        rectTransform.setAnchors({0.5f, 1}, {0.5f, 1});
        rectTransform.setAnchoredPosition({0.5f, -100});
    } else {
        // The anchors are left as they were, so this offset counts from the ones the rect already
        // has.
        rectTransform.setAnchoredPosition({0.5f, 250});
    }
}
