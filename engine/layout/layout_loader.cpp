// The layout loader: walks the entries top-down, making each node, filling it and then its
// children. A node is filled while it is still on its own (no parent yet), so "look_at" and the
// transforms read in the parent's coordinates without the parent being there.
#include "engine/layout/layout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/io/json.h"
#include "engine/layout/layout_fields.h"
#include "engine/layout/layout_materials.h"
#include "engine/layout/layout_mesh.h"
#include "engine/layout/layout_models.h"
#include "engine/render/camera_3d.h"
#include "engine/render/environment.h"
#include "engine/render/label_3d.h"
#include "engine/render/light_3d.h"
#include "engine/render/mesh_instance.h"
#include "engine/render/sprite_3d.h"

namespace fellnest {
namespace {

using namespace layout_detail;

// Turns a parsed layout document into a node tree with its materials and counts of errors and
// warnings. Input trouble goes into a shared report and the load carries on, so the caller still
// gets a root. The document's materials and templates are read first; then building recurses: an
// entry is merged with its template, gets its node from a class factory, a model or its type, is
// filled and placed, and then builds its own children. The report, the material map and the node
// budget are shared by the whole load, so a loader serves one document.
enum class Kind { Node, Mesh, Glb, Camera, Sun, Omni, Environment, Label, Sprite, Unknown };

// The position in this list is the enum value: kind_of casts the index straight to Kind, so both
// must stay in the same order. "mesh" is at index 1 and Kind::Mesh is 1. Unknown comes last in the
// enum and has no entry here.
constexpr std::array<std::string_view, 9> KIND_NAMES = {"node",  "mesh", "glb",         "camera", "sun",
                                                        "omni",  "environment", "label", "sprite"};
// Indexed by Kind as well, for entries without a name. Unknown would index one past the end, which
// is why _build picks "Node" for it before looking here.
constexpr std::array<std::string_view, 9> DEFAULT_NAMES = {
    "Node", "MeshInstance", "Model", "Camera3D", "DirectionalLight3D", "OmniLight3D", "WorldEnvironment",
    "Label3D", "Sprite3D"};

// These lists only decide what is reported as an unknown key; reading happens elsewhere. A field
// that gets a reader but no place here works and still draws a warning. The array size is written
// out, so adding a key means raising it too. The loader does not read "settings" itself; a class
// factory receives the whole entry and can.
constexpr std::array<std::string_view, 13> COMMON_KEYS = {
    "name",  "type",  "class",   "instance", "settings", "position", "rotation_deg",
    "look_at", "scale", "visible", "marks",   "children", "comment"};
constexpr std::array<std::string_view, 4> MESH_KEYS = {"pieces", "merge", "material", "cast_shadow"};
constexpr std::array<std::string_view, 2> GLB_KEYS = {"glb", "cast_shadow"};
constexpr std::array<std::string_view, 4> LIGHT_KEYS = {"color", "energy", "shadow", "shadow_bias"};
constexpr std::array<std::string_view, 1> SUN_KEYS = {"shadow_distance"};
constexpr std::array<std::string_view, 2> OMNI_KEYS = {"range", "attenuation"};
constexpr std::array<std::string_view, 4> CAMERA_KEYS = {"fov", "near", "far", "current"};
constexpr std::array<std::string_view, 8> ENVIRONMENT_KEYS = {
    "background", "ambient", "ambient_energy", "ssao", "ssao_radius", "ssao_intensity", "tone_mapping", "exposure"};
constexpr std::array<std::string_view, 10> LABEL_KEYS = {
    "text",      "font_size",    "pixel_size", "outline_size", "color",
    "outline_color", "billboard", "double_sided", "shaded",     "no_depth_test"};
constexpr std::array<std::string_view, 8> SPRITE_KEYS = {
    "texture", "pixel_size", "tint", "opacity", "billboard", "double_sided", "shaded", "no_depth_test"};
constexpr std::array<std::string_view, 5> DOCUMENT_KEYS = {"version", "materials", "templates", "nodes", "comment"};

// Only a higher number in the document draws a warning. A document without "version" counts as
// this one.
constexpr int LAYOUT_VERSION = 1;

// Matches the exact spelling, case included: "Mesh" gives Unknown, "mesh" gives Kind::Mesh.
Kind kind_of(std::string_view name) {
    for (std::size_t i = 0; i < KIND_NAMES.size(); ++i) {
        if (KIND_NAMES[i] == name) return Kind(i);
    }
    return Kind::Unknown;
}

// Needs the kind as written, so _build calls it before it turns Unknown into Node. The other way
// round, the fields of an unknown type would be measured against the common keys and reported one
// by one.
void check_entry_keys(Report& report, const Value::Object& entry, Kind kind, std::string_view where) {
    switch (kind) {
    case Kind::Node: report.check_keys(entry, {COMMON_KEYS}, where); break;
    case Kind::Mesh: report.check_keys(entry, {COMMON_KEYS, MESH_KEYS, shape_keys()}, where); break;
    case Kind::Glb: report.check_keys(entry, {COMMON_KEYS, GLB_KEYS}, where); break;
    case Kind::Camera: report.check_keys(entry, {COMMON_KEYS, CAMERA_KEYS}, where); break;
    case Kind::Sun: report.check_keys(entry, {COMMON_KEYS, LIGHT_KEYS, SUN_KEYS}, where); break;
    case Kind::Omni: report.check_keys(entry, {COMMON_KEYS, LIGHT_KEYS, OMNI_KEYS}, where); break;
    case Kind::Environment: report.check_keys(entry, {COMMON_KEYS, ENVIRONMENT_KEYS}, where); break;
    case Kind::Label: report.check_keys(entry, {COMMON_KEYS, LABEL_KEYS}, where); break;
    case Kind::Sprite: report.check_keys(entry, {COMMON_KEYS, SPRITE_KEYS}, where); break;
    case Kind::Unknown: break;  // its fields are not ours to judge
    }
}

// Marks in either written form, as one dictionary (a mark without a value holds null).
Value::Object marks_of(const Value& marks, const Fields& f) {
    Value::Object out;
    // The object form is copied, so _expand can merge into the result without touching the
    // document.
    if (marks.is_object()) return marks.as_object();
    if (marks.is_array()) {
        // A bad element costs only itself: ["bed", 3, "soft"] gives "bed" and "soft" plus one
        // error. A mark listed twice ends up as one.
        for (const Value& m : marks.as_array()) {
            if (m.is_string()) out.insert_or_assign(m.as_string(), Value());
            else f.error("Marke in \"marks\" ist kein Text; übergangen");
        }
        return out;
    }
    // An empty result means "no marks" to both callers. In a template merge, the template's marks
    // therefore survive an entry whose "marks" is unusable.
    f.error("\"marks\" ist weder Objekt noch Liste; übergangen");
    return out;
}

// The order of the choices is the code that cast_shadow_of decodes: 0 on, 1 off, 2 shadows only.
// Change both together. A missing or unknown text gives 0.
int cast_shadow_choice(const Fields& f) { return f.choice("cast_shadow", {"on", "off", "shadows_only"}, 0); }

CastShadow cast_shadow_of(int choice) {
    return choice == 1 ? CastShadow::Off : choice == 2 ? CastShadow::ShadowsOnly : CastShadow::On;
}

// Includes the node itself, not just what hangs below it. Nodes that are no mesh instance are
// passed through, so meshes under plain group nodes are reached.
void set_cast_shadow_below(Node& node, CastShadow mode) {
    if (auto* mi = dynamic_cast<MeshInstance*>(&node)) mi->set_cast_shadow(mode);
    for (const auto& c : node.children()) set_cast_shadow_below(*c, mode);
}

// Compares exactly, without a tolerance. A transform that is off by a rounding error counts as
// moved, which only sends the caller down the matrix path.
bool is_identity(const Node& n) {
    return n.position() == glm::vec3(0.0f) && n.rotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) &&
           n.scale() == glm::vec3(1.0f);
}

// The names taken under one parent, with the next number to try for each base name.
struct SiblingNames {
    // Holds final names, including those claim has made up, so a generated "Lamp2" also blocks a
    // later entry that is written as "Lamp2".
    std::unordered_set<std::string> taken;
    // Keyed by the name without its trailing number. Only a starting point for the search; `taken`
    // decides whether a name is free.
    std::unordered_map<std::string, std::uint64_t> next;

    // Returns the wanted name if it is free, otherwise the base with the next free number, and
    // marks the result as taken. With "Lamp" taken, "Lamp" becomes "Lamp2"; with "Lamp7" taken, a
    // second "Lamp7" becomes "Lamp8".
    std::string claim(const std::string& wanted) {
        if (taken.insert(wanted).second) return wanted;
        // Trailing digits count as the number, as Node::set_name settles clashes.
        std::size_t end = wanted.size();
        while (end > 0 && wanted[end - 1] >= '0' && wanted[end - 1] <= '9') --end;
        // Numbering starts at 2, as the unnumbered name stands for the first. The max below keeps
        // that for low numbers: a second "Lamp0" tries "Lamp2", not "Lamp1".
        std::uint64_t number = 2;
        // Nine digits at most are read as a number, which keeps std::stoull within range. A longer
        // run of digits stays part of the base: a second "A1234567890" becomes "A12345678902".
        if (end < wanted.size() && wanted.size() - end <= 9) {
            number = std::max<std::uint64_t>(std::stoull(wanted.substr(end)) + 1, 2);
        } else {
            end = wanted.size();
        }
        const std::string base = wanted.substr(0, end);
        // The remembered number makes many equal names cheap: the hundredth "Lamp" starts at 100
        // rather than trying 2 to 99 again. The reference stays valid because nothing is added to
        // the map before it is written.
        std::uint64_t& hint = next[base];
        number = std::max(number, hint);
        for (;; ++number) {
            std::string candidate = base + std::to_string(number);
            if (taken.insert(candidate).second) {
                hint = number + 1;
                return candidate;
            }
        }
    }
};

// Members are initialised in the order of their declaration, not of the initialiser list. _report
// and _materials must stay declared above _meshes and _models, which are constructed from them.
class Loader {
public:
    // Keeps a reference to the context and its log, so the context must outlive the loader.
    Loader(const LayoutContext& ctx, std::string source)
        : _ctx(ctx), _report(ctx.log, std::move(source)), _meshes(_report, _materials), _models(ctx.fs, ctx.res_dir, _report) {}

    // Call once per loader: the materials are moved out at the end, and the node count and budget
    // flag are not reset.
    LayoutResult load(const Value& doc) {
        LayoutResult out;
        if (!doc.is_object()) {
            _report.error("", "das Dokument ist kein JSON-Objekt; die Szene bleibt leer");
        } else {
            const Value::Object& top = doc.as_object();
            _report.check_keys(top, {DOCUMENT_KEYS}, "");
            const Fields f(_report, "", top);
            // The range only bounds the value; 0 or a missing version passes without a word. A
            // newer document is still loaded as far as its fields are known.
            if (f.integer("version", LAYOUT_VERSION, 0, 1 << 30) > LAYOUT_VERSION) {
                f.warning("neuere Fassung des Formats; Unbekanntes wird übergangen");
            }
            // Must come before the nodes, since building them makes meshes that draw on this map.
            read_materials(f.find("materials"), _report, _materials);
            if (const Value* t = f.find("templates")) {
                // A pointer into the document, not a copy, so `doc` has to stay alive and
                // unchanged while nodes are built.
                if (t->is_object()) _templates = &t->as_object();
                else f.error("\"templates\" ist kein Objekt; keine Vorlagen");
            }
            if (const Value* nodes = f.find("nodes")) {
                if (nodes->is_array()) {
                    // The list form needs a parent for its entries. This root does not count
                    // towards the node budget, and its name does not appear in reported paths.
                    out.root = std::make_unique<Node>("Scene");
                    _children(*out.root, nodes->as_array(), "", 1);
                } else if (nodes->is_object()) {
                    // With a single object the entry itself becomes the root, with its own name,
                    // type and transform, and no "Scene" node above it. It starts at depth 1, like
                    // the entries of a list.
                    out.root = _build(*nodes, "", 1);
                } else {
                    f.error("\"nodes\" ist weder Objekt noch Liste; die Szene bleibt leer");
                }
            } else {
                f.error("\"nodes\" fehlt; die Szene bleibt leer");
            }
        }
        // Covers the failed cases above as well as a null from _build, so callers can use the root
        // without a check.
        if (!out.root) out.root = std::make_unique<Node>("Scene");
        // Has to follow the last message, as it sums up those that were held back.
        _report.finish();
        out.materials = std::move(_materials);
        out.errors = _report.errors();
        out.warnings = _report.warnings();
        return out;
    }

private:
    // ---- Templates -----------------------------------------------------------------------------

    // The entry with its template's fields underneath: the entry's fields win, marks merge
    // (the entry's win), the template's children come first.
    Value::Object _expand(const Value::Object& entry, std::string_view where, int depth) {
        // The entry's own name is not settled before the merge, so `where` is the parent's path in
        // the messages from here.
        const Fields f(_report, where, entry);
        const std::string name = f.text("instance");
        Value::Object out;
        // Stays null both when the document has no usable "templates" and when the name is not
        // among them; the two give the same error.
        const Value* tpl = _templates != nullptr ? [&]() -> const Value* {
            auto it = _templates->find(name);
            return it != _templates->end() ? &it->second : nullptr;
        }() : nullptr;
        if (tpl == nullptr) {
            f.error("Vorlage \"" + name + "\" gibt es nicht; der Eintrag steht ohne sie");
        } else if (!tpl->is_object()) {
            f.error("Vorlage \"" + name + "\" ist kein Objekt; der Eintrag steht ohne sie");
        } else if (depth >= MAX_LAYOUT_TEMPLATE_DEPTH) {
            // Guards the chain of templates that are themselves instances. If A instances B and B
            // instances A, the recursion stops here, the innermost step yields no fields, and the
            // fields gathered on the way still count.
            f.error("Vorlagen zu tief ineinander (ein Kreis?); \"" + name + "\" übergangen");
        } else if (tpl->as_object().contains("instance")) {
            // Resolves the inner template first, so fields nearer to the entry win: with "scale"
            // in A, in the template B below it and in the entry, the entry's stays. Instances
            // among a template's children are not expanded here; _build does that when it reaches
            // them, under its own depth limit.
            out = _expand(tpl->as_object(), where, depth + 1);
        } else {
            out = tpl->as_object();
        }
        out.erase("instance");
        for (const auto& [key, value] : entry) {
            if (key == "instance") continue;
            auto base = out.find(key);
            // Lists are joined only if both sides are arrays. If either is not, the entry's value
            // replaces the template's in the last branch.
            if (key == "children" && base != out.end() && base->second.is_array() && value.is_array()) {
                for (const Value& c : value.as_array()) base->second.push_back(c);
            } else if (key == "marks" && base != out.end()) {
                // Both sides go through marks_of, so a template may write a list and the entry an
                // object. Template ["bed"] with entry {"bed": 2, "soft": 1} gives bed 2 and soft
                // 1.
                Value::Object merged = marks_of(base->second, f);
                for (auto& [mark, v] : marks_of(value, f)) merged.insert_or_assign(mark, v);
                base->second = Value(std::move(merged));
            } else {
                out.insert_or_assign(key, value);
            }
        }
        return out;
    }

    // ---- Entries -------------------------------------------------------------------------------

    void _children(Node& parent, const Value::Array& entries, std::string_view where, int depth) {
        // Reported once per parent, before the first child is built; the loop then stops at the
        // limit.
        if (entries.size() > MAX_LAYOUT_CHILDREN) {
            _report.error(where, "mehr als " + std::to_string(MAX_LAYOUT_CHILDREN) + " Kinder; der Rest ist übergangen");
        }
        SiblingNames names;
        // The parent can already have children, from its class or an adopted model. Their names
        // are taken first, so a layout child gives way to them and they keep theirs.
        for (const auto& c : parent.children()) names.taken.insert(c->name());
        const std::size_t n = std::min(entries.size(), MAX_LAYOUT_CHILDREN);
        for (std::size_t i = 0; i < n; ++i) {
            std::unique_ptr<Node> child = _build(entries[i], where, depth);
            // Null means the entry was refused and _build has dealt with the report; the siblings
            // after it still get their turn.
            if (!child) continue;
            // Clashes are settled here, by the node's rule ("Lamp" becomes "Lamp2"), because
            // the node's own search starts from 2 on every clash and a layout may hold many.
            const std::string wanted = child->name();
            std::string unique = names.claim(wanted);
            if (unique != wanted) {
                child->set_name(unique);
                _report.warning(where, "\"" + wanted + "\" gibt es hier schon; der Knoten heißt nun \"" + unique + "\"");
            }
            // Added only when the child is complete with its whole subtree, since filling relies
            // on it having no parent.
            parent.add_child(std::move(child));
        }
    }

    std::unique_ptr<Node> _build(const Value& value, std::string_view parent_where, int depth) {
        // Bounds the recursion, also for a template whose children instance that same template,
        // which the chain limit in _expand does not see.
        if (depth > MAX_LAYOUT_DEPTH) {
            _report.error(parent_where, "Knoten tiefer als " + std::to_string(MAX_LAYOUT_DEPTH) + " Ebenen; übergangen");
            return nullptr;
        }
        if (!value.is_object()) {
            _report.error(parent_where, "ein Eintrag ist kein Objekt; übergangen");
            return nullptr;
        }
        // Once the budget is spent, the remaining entries come through here and return null, so
        // the flag keeps this to one error for the load.
        if (_count >= MAX_LAYOUT_NODES) {
            if (!_budget_reported) {
                _budget_reported = true;
                _report.error(parent_where, "mehr als " + std::to_string(MAX_LAYOUT_NODES) + " Knoten; der Rest ist übergangen");
            }
            return nullptr;
        }
        // Counts entries, not nodes made: what a model brings along, or an extra "Mesh" child, is
        // not included.
        ++_count;

        // The factory of a class gets the entry as written, or with its template applied.
        const Value* entry_value = &value;
        // Declared out here because entry_value, `entry` and both Fields refer into it until the
        // function ends.
        Value expanded;
        if (value.as_object().contains("instance")) {
            expanded = Value(_expand(value.as_object(), parent_where, 0));
            entry_value = &expanded;
        }
        const Value::Object* entry = &entry_value->as_object();
        // A first reader with the parent's path, needed to get type and name, from which the
        // entry's own path is made.
        const Fields pre(_report, parent_where, *entry);
        const std::string type = pre.text("type", "node");
        Kind kind = kind_of(type);
        std::string name = pre.text("name");
        // An empty name counts as none. Remembered because a model without a given name takes its
        // name from the file further down.
        const bool named = !name.empty();
        if (!named) name = kind == Kind::Unknown ? "Node" : std::string(DEFAULT_NAMES[std::size_t(kind)]);
        // Uses the name as written, before _children settles clashes. Messages about a second
        // "Lamp" therefore say "Lamp", even if the node ends up as "Lamp2".
        const std::string where = parent_where.empty() ? name : std::string(parent_where) + "/" + name;
        const Fields f(_report, where, *entry);
        check_entry_keys(_report, *entry, kind, where);
        if (kind == Kind::Unknown) {
            f.warning("unbekannter Typ \"" + type + "\"; ein leerer Knoten an seiner Stelle");
            kind = Kind::Node;
        }

        // A class comes before the type: its node is kept and the type's fields are applied to it.
        // If no node comes back, the entry goes on as if it had no class.
        std::unique_ptr<Node> node = _bound_node(f, *entry_value);
        const bool bound = node != nullptr;
        if (kind == Kind::Glb) {
            const std::string path = f.text("glb");
            std::unique_ptr<Node> scene;
            if (path.empty()) f.error("\"glb\" fehlt; ein leerer Knoten");
            else scene = _models.instance(path, where);
            // A model with one top node does without its scene node, so the layout's name, marks
            // and transform land on the model's node itself.
            if (scene && !bound && scene->child_count() == 1) {
                node = scene->remove_child(*scene->child(0));
            } else if (scene && bound) {
                _adopt_model(*node, std::move(scene));
            } else if (scene) {
                node = std::move(scene);  // several top nodes, or none, under the scene node
            }
            // Only on request, unlike for a mesh entry, so a model otherwise keeps its own
            // settings. The entry's layout children are not there yet and are not affected.
            if (node && f.has("cast_shadow")) set_cast_shadow_below(*node, cast_shadow_of(cast_shadow_choice(f)));
            if (!node) node = std::make_unique<Node>(name);
            // The model's or the class's own name is kept here. The set_name below would otherwise
            // replace it with "Model".
            if (!named) name = node->name();
        }
        if (!node) node = _make(kind, name);
        if (kind != Kind::Glb) _fill_kind(*node, kind, f, bound);

        node->set_name(name);
        // Setting position or scale directly would overwrite the model's own. Instead the layout's
        // transform is built on a scratch node and multiplied in front: with layout position x =
        // 10 and a model node at x = 1 with scale 2, a point at x = 1 lands at 10 + (1 + 2 * 1) =
        // 13. A bound node is left out because its class may have placed it.
        if (kind == Kind::Glb && !bound && !is_identity(*node)) {
            // The model's own placement stays inside the layout's.
            const glm::mat4 model_local = node->local_transform();
            Node placement("Placement");
            _apply_transform(placement, f);
            node->set_local_transform(placement.local_transform() * model_local);
        } else {
            _apply_transform(*node, f);
        }
        if (f.has("visible")) node->set_visible(f.flag("visible", node->visible()));
        if (const Value* marks = f.find("marks")) {
            for (auto& [mark, v] : marks_of(*marks, f)) node->add_mark(mark, v);
        }
        // Last, so that children made by the class, the model or the mesh filling are in place
        // when names are claimed.
        if (const Value* children = f.find("children")) {
            if (children->is_array()) _children(*node, children->as_array(), where, depth + 1);
            else f.error("\"children\" ist keine Liste; übergangen");
        }
        return node;
    }

    // The class's node, or null without a class (or when it cannot be made, which is reported).
    std::unique_ptr<Node> _bound_node(const Fields& f, const Value& entry) {
        if (!f.has("class")) return nullptr;
        const std::string cls = f.text("class");
        // A context without a class table is treated like an unknown class: an error, and the node
        // is made from its type.
        const LayoutClasses::Factory* factory = _ctx.classes != nullptr ? _ctx.classes->find(cls) : nullptr;
        if (factory == nullptr) {
            f.error("Klasse \"" + cls + "\" ist nicht bekannt; der Knoten steht ohne sie");
            return nullptr;
        }
        std::unique_ptr<Node> node = (*factory)(entry);
        if (!node) f.error("Klasse \"" + cls + "\" hat keinen Knoten gemacht; der Knoten steht ohne sie");
        return node;
    }

    // Used when neither a class nor a model supplied a node. The types made here are the ones
    // _fill_kind casts to, so an unbound entry passes those casts.
    static std::unique_ptr<Node> _make(Kind kind, const std::string& name) {
        switch (kind) {
        case Kind::Mesh: return std::make_unique<MeshInstance>(name);
        case Kind::Camera: return std::make_unique<Camera3D>(name);
        case Kind::Sun: return std::make_unique<DirectionalLight3D>(name);
        case Kind::Omni: return std::make_unique<OmniLight3D>(name);
        case Kind::Environment: return std::make_unique<WorldEnvironment>(name);
        case Kind::Label: return std::make_unique<Label3D>(name);
        case Kind::Sprite: return std::make_unique<Sprite3D>(name);
        default: return std::make_unique<Node>(name);
        }
    }

    // A model under a class's node: a single top node is unwrapped into it (its mesh as a child
    // "Mesh", its children with its transform folded in); several top nodes become children.
    static void _adopt_model(Node& into, std::unique_ptr<Node> scene) {
        if (scene->child_count() != 1) {
            while (scene->child_count() > 0) into.add_child(scene->remove_child(*scene->child(0)));
            return;
        }
        std::unique_ptr<Node> top = scene->remove_child(*scene->child(0));
        // Taken before `top` is emptied; it is applied to the children below, which lose `top` as
        // their parent.
        const glm::mat4 top_local = top->local_transform();
        const bool moved = !is_identity(*top);
        for (const auto& [mark, value] : top->marks()) into.add_mark(mark, value);
        // Only ever hides. A visible model does not reveal a node that its class made invisible.
        if (!top->visible()) into.set_visible(false);
        if (auto* mi = dynamic_cast<MeshInstance*>(top.get()); mi != nullptr && mi->mesh()) {
            // A copy, because `top` still has to hand over its own children. The copy's children
            // are dropped at once, otherwise they would show up twice. Marks go too and visibility
            // is reset, since `into` has already taken over both.
            std::unique_ptr<Node> shown = clone_subtree(*mi);
            while (shown->child_count() > 0) shown->remove_child(*shown->child(0));
            shown->set_name("Mesh");
            shown->set_visible(true);
            while (shown->marks().size() > 0) shown->remove_mark(shown->marks().front().first);
            into.add_child(std::move(shown));
        }
        while (top->child_count() > 0) {
            std::unique_ptr<Node> c = top->remove_child(*top->child(0));
            // Keeps the children where they were: with `top` at (0, 1, 0) and a child at (2, 0,
            // 0), the child sits at (2, 1, 0) under `into`.
            if (moved) c->set_local_transform(top_local * c->local_transform());
            into.add_child(std::move(c));
        }
    }

    // Fields fall back to the node's present values, so whatever a class or constructor has set
    // stays unless the entry names it. A node of the wrong kind gives one warning and keeps its
    // values.
    void _fill_kind(Node& node, Kind kind, const Fields& f, bool bound) {
        auto wrong_kind = [&](std::string_view what) {
            f.warning("die Klasse macht keinen Knoten der Art \"" + std::string(what) + "\"; ihre Felder übergangen");
        };
        switch (kind) {
        case Kind::Node:
        case Kind::Glb:
        case Kind::Unknown: return;
        case Kind::Mesh: {
            auto* mi = dynamic_cast<MeshInstance*>(&node);
            // Built before the cast is checked, so mistakes in the mesh fields are reported even
            // if no node can show the result.
            std::shared_ptr<Mesh> mesh = _meshes.mesh_for(f);
            const CastShadow shadow = cast_shadow_of(cast_shadow_choice(f));
            if (mi == nullptr && bound && mesh) {
                // A class that is no mesh instance shows its mesh through a child.
                mi = &node.add<MeshInstance>("Mesh");
            }
            if (mi != nullptr) {
                mi->set_mesh(std::move(mesh));
                mi->set_cast_shadow(shadow);
            }
            return;
        }
        case Kind::Camera: {
            auto* c = dynamic_cast<Camera3D*>(&node);
            if (c == nullptr) return wrong_kind("camera");
            c->fov = f.real("fov", c->fov, 1.0f, 179.0f);
            c->z_near = f.real("near", c->z_near, 0.0f, 1.0e6f);
            c->z_far = f.real("far", c->z_far, 0.0f, 1.0e6f);
            c->current = f.flag("current", c->current);
            return;
        }
        case Kind::Sun:
        case Kind::Omni: {
            auto* l = dynamic_cast<Light3D*>(&node);
            auto* sun = dynamic_cast<DirectionalLight3D*>(&node);
            auto* omni = dynamic_cast<OmniLight3D*>(&node);
            // Being some light is not enough: a class that makes an omni light under type "sun" is
            // refused, as the fields of the two differ.
            if (l == nullptr || (kind == Kind::Sun && sun == nullptr) || (kind == Kind::Omni && omni == nullptr)) {
                return wrong_kind(kind == Kind::Sun ? "sun" : "omni");
            }
            glm::vec4 c;
            // The conversion to vec3 drops the alpha. `c` is uninitialised until color returns
            // true, so it must not be read outside this condition.
            if (f.color("color", c)) l->color = glm::vec3(c);
            l->energy = f.real("energy", l->energy, 0.0f, 1.0e4f);
            l->shadow_enabled = f.flag("shadow", l->shadow_enabled);
            l->shadow_bias = f.real("shadow_bias", l->shadow_bias, 0.0f, 10.0f);
            if (sun != nullptr) sun->shadow_distance = f.real("shadow_distance", sun->shadow_distance, 0.1f, 1.0e4f);
            if (omni != nullptr) {
                omni->range = f.real("range", omni->range, 0.0f, 1.0e4f);
                omni->attenuation = f.real("attenuation", omni->attenuation, 0.0f, 100.0f);
            }
            return;
        }
        case Kind::Environment: {
            auto* w = dynamic_cast<WorldEnvironment*>(&node);
            if (w == nullptr) return wrong_kind("environment");
            Environment& e = w->environment;
            glm::vec4 c;
            if (f.color("background", c)) e.background_color = glm::vec3(c);
            if (f.color("ambient", c)) e.ambient_color = glm::vec3(c);
            e.ambient_energy = f.real("ambient_energy", e.ambient_energy, 0.0f, 1.0e3f);
            e.ssao_enabled = f.flag("ssao", e.ssao_enabled);
            e.ssao_radius = f.real("ssao_radius", e.ssao_radius, 0.0f, 100.0f);
            e.ssao_intensity = f.real("ssao_intensity", e.ssao_intensity, 0.0f, 1.0f);
            // The fallback is the index of the current mode, 0 filmic or 1 linear, so a missing
            // field leaves a linear environment linear.
            const int tm = f.choice("tone_mapping", {"filmic", "linear"}, e.tone_mapping == ToneMapping::Linear ? 1 : 0);
            e.tone_mapping = tm == 1 ? ToneMapping::Linear : ToneMapping::Filmic;
            e.exposure = f.real("exposure", e.exposure, 0.0f, 1.0e3f);
            return;
        }
        case Kind::Label: {
            auto* l = dynamic_cast<Label3D*>(&node);
            if (l == nullptr) return wrong_kind("label");
            l->text = f.text("text", l->text);
            l->font_size = f.integer("font_size", l->font_size, 1, 1024);
            l->pixel_size = f.real("pixel_size", l->pixel_size, 1.0e-6f, 10.0f);
            l->outline_size = f.integer("outline_size", l->outline_size, 0, 256);
            // Written straight into the vec4, so an alpha from "RRGGBBAA" is kept, unlike for
            // lights and the sprite's tint, which has "opacity" beside it.
            f.color("color", l->modulate);
            f.color("outline_color", l->outline_modulate);
            l->billboard = f.flag("billboard", l->billboard);
            l->double_sided = f.flag("double_sided", l->double_sided);
            l->shaded = f.flag("shaded", l->shaded);
            l->no_depth_test = f.flag("no_depth_test", l->no_depth_test);
            return;
        }
        case Kind::Sprite: {
            auto* s = dynamic_cast<Sprite3D*>(&node);
            if (s == nullptr) return wrong_kind("sprite");
            s->texture = f.text("texture", s->texture);
            s->pixel_size = f.real("pixel_size", s->pixel_size, 1.0e-6f, 10.0f);
            glm::vec4 c;
            if (f.color("tint", c)) s->tint = glm::vec3(c);
            s->opacity = f.real("opacity", s->opacity, 0.0f, 1.0f);
            s->billboard = f.flag("billboard", s->billboard);
            s->double_sided = f.flag("double_sided", s->double_sided);
            s->shaded = f.flag("shaded", s->shaded);
            s->no_depth_test = f.flag("no_depth_test", s->no_depth_test);
            return;
        }
        }
    }

    // Only the fields the entry gives: a class may have placed its node itself.
    static void _apply_transform(Node& node, const Fields& f) {
        glm::vec3 v;
        glm::quat q;
        // The order matters: look_at comes last because it aims from the position set here, and it
        // runs after rotation_deg if an entry gives both.
        if (f.vec3("position", v)) node.set_position(v);
        if (f.rotation_deg("rotation_deg", q)) node.set_rotation(q);
        if (f.scale("scale", v)) node.set_scale(v);
        // The node has no parent yet, so its global frame is its parent's frame.
        if (f.vec3("look_at", v)) node.look_at(v);
    }

    const LayoutContext& _ctx;
    Report _report;
    MaterialMap _materials;
    PieceMeshes _meshes;
    Models _models;
    // Null when the document has no templates or they are not an object.
    const Value::Object* _templates = nullptr;
    std::size_t _count = 0;
    bool _budget_reported = false;
};

}  // namespace

// The loader lives for this call only; the result owns the tree and the materials.
LayoutResult load_layout(const Value& doc, const LayoutContext& ctx, std::string_view source) {
    Loader loader(ctx, std::string(source));
    return loader.load(doc);
}

LayoutResult load_layout_file(const std::filesystem::path& path, const LayoutContext& ctx) {
    const std::string source = "Szenenaufbau " + path.generic_string();
    std::string text;
    // The path is taken relative to the resource directory, while messages name it as the caller
    // gave it.
    FsStatus st = ctx.fs.read_file(ctx.res_dir / path, text);
    std::string parse_error;
    std::optional<Value> doc;
    // Parsed only after a successful read. `doc` thus stays empty for either failure, and `st`
    // tells below which one it was.
    if (st) doc = parse_json(text, &parse_error);
    if (!doc) {
        LayoutResult out;
        out.root = std::make_unique<Node>("Scene");
        // Set by hand, because no report exists yet at this point and the line goes directly to
        // the log.
        out.errors = 1;
        ctx.log.error(source + ": " + (st ? "kein gültiges JSON (" + parse_error + ")" : "lässt sich nicht lesen (" + st.error + ")") +
                      "; die Szene bleibt leer");
        return out;
    }
    return load_layout(*doc, ctx, source);
}

}  // namespace fellnest
