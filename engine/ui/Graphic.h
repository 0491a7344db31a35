#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class RectTransform;

// Something an interface draws in its element's rectangle. On its own it draws nothing, which
// makes it an invisible hit area. A graphic that draws its own geometry (one quad a particle)
// reports hasOwnMesh() and fills onPopulateMesh(); the window draws that mesh with mainTexture().
class Graphic : public Component {
public:
    Graphic();

    Color color = Color::white();
    bool raycastTarget = true;  // takes presses

    RectTransform* rectTransform() const;
    // The colour to draw with: own colour, the canvas groups' alpha above and a button's tint.
    Color drawColor() const;
    void setAlpha(float a) { color.a = a; }

    virtual bool hasOwnMesh() const { return false; }
    // A sprite name; empty draws untextured.
    virtual std::string mainTexture() const { return {}; }
    void setVerticesDirty() { meshDirty_ = true; }
    void setAllDirty() { setVerticesDirty(); }
    bool meshDirty() const { return meshDirty_; }
    // The own mesh, rebuilt first when it was marked dirty.
    const VertexHelper& mesh();

protected:
    virtual void onPopulateMesh(VertexHelper& vh) { vh.clear(); }

private:
    VertexHelper mesh_;
    bool meshDirty_ = true;
};

}  // namespace engine
