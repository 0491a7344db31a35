/*
 * Keeps rows of dots alive between levels and hands them out again. lend picks a free row of the
 * asked template or starts an empty one, and takeOut resets the dots it has and makes those it
 * lacks. giveBack switches the dots off and clears lent, which puts the row up for the next lend.
 * One static deque holds all the rows.
 */
#include "game/shooting/DotPark.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace {
LOBSHOT_STATIC(std::deque<DotPark::Row>, dotRows)

engine::MeshRenderer* rendererOf(engine::GameObject* g) { return g ? g->getComponent<engine::MeshRenderer>() : nullptr; }
// Null for a dot without children; rendererOf accepts that null, so the two can be chained.
engine::GameObject* markerOf(engine::GameObject& dot) { return dot.transform().childCount() > 0 ? dot.child(0) : nullptr; }
}  // namespace

std::deque<DotPark::Row>& DotPark::rows() { return dotRows(); }

DotPark::Row& DotPark::lend(const std::string& dot, int count) {
    auto& all = rows();
    Row* row = nullptr;
    // A row whose holder or parent object has been destroyed is passed over, even when it is free.
    for (auto& r : all)
        if (!r.lent && r.holder && r.dots && r.dot == dot) row = &r;
    if (!row) {
        auto& engine = engine::Engine::current();
        // A dot's path still ends as it did under the scene's line ("DottedLine/Dots/Dot5"), with
        // no second object named as the line.
        auto& holder = engine.createObject("Kept DottedLine");
        engine.dontDestroyOnLoad(holder);
        auto& dots = engine.createObject("Dots", &holder.transform());
        row = &all.emplace_back();
        row->dot = dot;
        row->holder = holder;
        row->dots = dots;
    }
    row->lent = true;
    takeOut(*row, count);
    return *row;
}

void DotPark::takeOut(Row& row, int count) {
    auto& engine = engine::Engine::current();
    auto& parent = row.dots->transform();
    for (int i = 0; i < count; ++i) {
        // With 31 dots made and 35 asked for, 0 to 30 are reset and 31 to 34 instantiated; an
        // entry whose object is gone is made anew in its own slot.
        if (static_cast<std::size_t>(i) < row.made.size() && row.made[i].object) {
            auto& d = row.made[i];
            auto& t = d.object->transform();
            t.setLocalPosition(row.madeAt);
            t.setLocalRotation(row.madeTurn);
            t.setLocalScale(row.madeScale);
            if (auto* r = rendererOf(d.object.get())) r->setEnabled(true), r->setSharedMaterial(d.look);
            if (auto* r = rendererOf(markerOf(*d.object))) r->setSharedMaterial(d.markerLook);
            // Switched on last, so the dot is already back in place when its collider returns.
            d.object->setActive(true);
            continue;
        }
        auto& made = engine.instantiate(row.dot, &parent);
        made.setName("Dot" + std::to_string(i));
        // The first dot's pose stands for the whole row, as all its dots come from one template.
        if (row.made.empty()) {
            row.madeAt = made.transform().localPosition();
            row.madeTurn = made.transform().localRotation();
            row.madeScale = made.transform().localScale();
        }
        const auto* look = rendererOf(&made);
        const auto* markerLook = rendererOf(markerOf(made));
        Dot d{made, look ? look->sharedMaterial() : nullptr, markerLook ? markerLook->sharedMaterial() : nullptr};
        if (static_cast<std::size_t>(i) < row.made.size()) row.made[i] = std::move(d);
        else row.made.push_back(std::move(d));
    }
}

void DotPark::giveBack(Row& row) {
    for (auto& d : row.made) {
        if (!d.object) continue;
        if (auto* marker = markerOf(*d.object)) marker->setActive(false);
        d.object->setActive(false);
    }
    row.lent = false;
}
