/*
 * Builds the blocking overlay's template and creates and removes its copies. RegisterTemplate has
 * to run before the first Show, which instantiates that template; Block then keeps a weak
 * reference to the copy and ends through HideIfAlive.
 */
#include "presentation/overlay/BlockDialog.h"

#include "platform/render/Color.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Templates.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {
namespace {
// Above every screen and dialog, below the scene fade.
constexpr int OverlaySortingOrder = 900;
}  // namespace

BlockDialog& BlockDialog::Show() {
    engine::GameObject& copy = engine::Instantiate(TemplatePath, nullptr);
    BlockDialog* overlay = copy.GetComponent<BlockDialog>();
    // The template built below already carries the component; this covers one registered under the
    // same path without it.
    if (overlay == nullptr) return copy.AddComponent<BlockDialog>();
    return *overlay;
}

void BlockDialog::Hide() {
    engine::GameObject& object = GetGameObject();
    // Deactivating first unblocks the screen now, whenever the destruction itself takes place.
    object.SetActive(false);
    engine::Destroy(object);
}

// The reference answers null once a scene change has destroyed the overlay, so there is nothing
// left to hide.
void BlockDialog::HideIfAlive(const engine::Ref<BlockDialog>& overlay) {
    if (BlockDialog* alive = overlay.Get()) alive->Hide();
}

void BlockDialog::RegisterTemplate() {
    engine::Templates::Register(TemplatePath, [](engine::GameObject& root) {
        root.AddComponent<engine::Canvas>().SetSortingOrder(OverlaySortingOrder);
        root.AddComponent<engine::CanvasScaler>();
        engine::GameObject& shade = engine::GameObject::Create("Shade", &root.GetTransform());
        shade.AddComponent<engine::RectTransform>().Stretch();
        // Dims the screen a little; transparent parts would block presses just the same.
        shade.AddComponent<engine::Image>().SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.35f});
        root.AddComponent<BlockDialog>();
    });
}

}  // namespace Orvane
