/*
 * Turns JSON template files into node trees, keeps each outcome by name and hands out copies. Load
 * answers from the cache or passes the file's text to ParseText, whose Reader builds nodes
 * recursively; a "template" field leads back into Load for the embedded file. Mistakes gather in
 * one TemplateErrors per file while reading goes on, so one load can report several, and a single
 * error drops the whole tree. Instantiate clones the kept prototype under a parent. Outcomes,
 * registered component readers and the stack of names being parsed share one static Cache.
 */
#include "engine/scene/LayoutTemplate.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/TweenManager.h"
#include "engine/scene/Button.h"
#include "engine/scene/Image.h"
#include "engine/scene/InputField.h"
#include "engine/scene/Mask.h"
#include "engine/scene/Node.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/TemplateFields.h"
#include "engine/scene/Text.h"

namespace eng {

using nlohmann::json;

namespace {

// Outcome of one load. A failure is kept too, with a null prototype, so asking again gives the
// same errors without reading the file until ClearCache.
struct Entry {
  std::unique_ptr<Node> prototype;
  std::string errors;
};

struct Cache {
  Cache() {
    // Prototypes are nodes: their destructors reach these, so they must outlive us.
    Scheduler::Instance();
    TweenManager::Instance();
  }
  // std::less<> lets find take a string_view directly. Loads of embedded templates insert here
  // while the outer one is still parsing; prototypes do not move, as each entry holds its node by
  // pointer.
  std::map<std::string, Entry, std::less<>> entries;
  std::map<std::string, LayoutTemplate::ComponentReader, std::less<>> readers;
  std::vector<std::string> loading;  // templates being parsed now, outermost first
};

// Built on first use, so RegisterComponent also works when called during another file's static
// initialisation.
Cache& TheCache() {
  static Cache cache;
  return cache;
}

std::string FileOf(std::string_view name) { return "Prefabs/" + std::string(name) + ".json"; }

struct AnchorPreset {
  std::string_view name;
  // Fractions of the parent with y pointing up, so "top" has y = 1. Equal min and max pin an axis,
  // different ones stretch it: "top-stretch" runs x from 0 to 1 and pins y at 1.
  Vec2 min, max;
};
constexpr AnchorPreset kAnchors[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1}, {0.5f, 1}},
    {"bottom", {0.5f, 0}, {0.5f, 0}},
    {"left", {0, 0.5f}, {0, 0.5f}},
    {"right", {1, 0.5f}, {1, 0.5f}},
    {"top-left", {0, 1}, {0, 1}},
    {"top-right", {1, 1}, {1, 1}},
    {"bottom-left", {0, 0}, {0, 0}},
    {"bottom-right", {1, 0}, {1, 0}},
    {"stretch", {0, 0}, {1, 1}},
    {"top-stretch", {0, 1}, {1, 1}},
    {"middle-stretch", {0, 0.5f}, {1, 0.5f}},
    {"bottom-stretch", {0, 0}, {1, 0}},
    {"left-stretch", {0, 0}, {0, 1}},
    {"center-stretch", {0.5f, 0}, {0.5f, 1}},
    {"right-stretch", {1, 0}, {1, 1}},
};

// Reads one template file's JSON into nodes.
class Reader {
 public:
  explicit Reader(TemplateErrors& errors) : errors_(errors) {}

  std::unique_ptr<Node> BuildRoot(const json& j, std::string_view defaultName) {
    return BuildNode(j, "", defaultName);
  }

 private:
  // Null means no node could be made, and an error has then been added. Other mistakes are
  // recorded and the node is still returned, so the rest of the tree gets checked. `path` is the
  // position in the JSON, used in messages.
  std::unique_ptr<Node> BuildNode(const json& j, const std::string& path, std::string_view defaultName) {
    if (!j.is_object()) {
      errors_.Add(path, "expected a node object");
      return nullptr;
    }
    TemplateFields f(j, path, errors_);
    std::unique_ptr<Node> node;
    std::string embedded;
    if (f.Read("template", embedded)) {
      std::string why;
      // May parse another file before returning. Its errors are put below this node's own message,
      // so the outermost report shows the cause through every level of embedding.
      const Node* proto = LayoutTemplate::Load(embedded, &why);
      if (!proto) {
        f.Fail("template", "cannot embed \"" + embedded + "\"" + (why.empty() ? "" : ":\n" + why));
        return nullptr;
      }
      // The prototype belongs to the cache and is shared, so the fields applied below must change
      // a copy.
      node = proto->Clone();
      // Replaces the name of the embedded root: if Shop's root embeds Panel, the node is called
      // "Shop". A "name" field, read later in ApplyNode, wins over both.
      if (!defaultName.empty()) node->SetName(std::string(defaultName));
    } else {
      if (!f.Has("name") && defaultName.empty()) f.Fail("name", "a node needs a name");
      node = std::make_unique<Node>(std::string(defaultName));
    }
    ApplyNode(*node, f, true);
    // Must follow all reads: fields nobody has asked for by now are reported as unknown.
    f.Finish("field or component");
    return node;
  }

  // Fields shared by nodes and by the overrides of an embedded template's nodes.
  void ApplyNode(Node& node, TemplateFields& f, bool full) {
    std::string name;
    if (f.Read("name", name)) {
      // FindChild splits paths at '/', so a node named "a/b" could not be reached by an override.
      if (name.empty() || name.find('/') != std::string::npos)
        f.Fail("name", "a name must be non-empty and without '/'");
      else
        node.SetName(name);
    }
    bool active = true;
    if (f.Read("active", active)) node.SetActive(active);
    if (const json* rect = f.Raw("rect")) ApplyRect(node, *rect, f.PathOf("rect"));
    ApplyComponents(node, f);
    if (full) {
      if (const json* children = f.Raw("children")) AddChildren(node, *children, f.PathOf("children"));
      if (const json* overrides = f.Raw("override")) ApplyOverrides(node, *overrides, f.PathOf("override"));
    }
    CheckScrollNames(node, f);
  }

  void AddChildren(Node& node, const json& children, const std::string& path) {
    if (!children.is_array()) {
      errors_.Add(path, "expected an array of nodes");
      return;
    }
    for (size_t i = 0; i < children.size(); ++i) {
      const json& c = children[i];
      // An embedded template names the node after itself unless told otherwise.
      std::string_view defaultName;
      // The view points into the parsed document, which outlives the BuildNode call.
      if (c.is_object() && c.contains("template") && c["template"].is_string())
        defaultName = c["template"].get_ref<const std::string&>();
      // A child that failed is skipped, its error already recorded, and its siblings are still
      // read.
      if (auto child = BuildNode(c, path + "/" + std::to_string(i), defaultName))
        node.AddChild(std::move(child));
    }
  }

  // Keys are paths for FindChild, such as "panel/title"; an empty key finds nothing, so the node
  // itself cannot be overridden here. nlohmann::json walks an object in key order, so if "panel"
  // renames its node, a following "panel/title" still looks for the old name.
  void ApplyOverrides(Node& node, const json& overrides, const std::string& path) {
    if (!overrides.is_object()) {
      errors_.Add(path, "expected an object of child paths");
      return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      // Used for paths and messages alone. Finish is not called on it, as its keys are node paths
      // and not field names.
      TemplateFields entry(overrides, path, errors_);
      Node* target = node.FindChild(it.key());
      if (!target) {
        entry.Fail(it.key(), "no node \"" + it.key() + "\" below \"" + node.Name() + "\"");
        continue;
      }
      if (!it.value().is_object()) {
        entry.Fail(it.key(), "expected an object of fields");
        continue;
      }
      TemplateFields f(it.value(), entry.PathOf(it.key()), errors_);
      ApplyNode(*target, f, false);
      f.Finish("field or component");
    }
  }

  // Changes only what the JSON names, so an embedded or overridden node keeps the rest of its
  // layout. The anchor goes first because it may zero sizeDelta, which "size" then sets.
  void ApplyRect(Node& node, const json& j, const std::string& path) {
    if (!j.is_object()) {
      errors_.Add(path, "expected an object");
      return;
    }
    TemplateFields f(j, path, errors_);
    RectTransform& rt = node.Rect();
    if (const json* anchor = f.Raw("anchor")) {
      if (ReadAnchor(*anchor, rt)) {
        // A stretched axis fills its parent unless a size says otherwise.
        if (rt.anchorMin.x != rt.anchorMax.x) rt.sizeDelta.x = 0;
        if (rt.anchorMin.y != rt.anchorMax.y) rt.sizeDelta.y = 0;
      } else {
        f.Fail("anchor",
               "expected a preset name (\"center\", \"stretch\", \"top-left\", ...), [x, y] or "
               "[minX, minY, maxX, maxY]");
      }
    }
    f.Read("pivot", rt.pivot);
    if (f.Has("insets") && (f.Has("pos") || f.Has("size")))
      f.Fail("insets", "give insets or pos and size, not both");
    Insets insets;
    if (f.Read("insets", insets)) {
      if (!f.Has("anchor")) rt.StretchToParent();  // insets say how far in from the parent's edges
      // Offsets point right and up, so moving in from the right and top edges is negative: left
      // 10, bottom 20, right 30, top 40 become {10, 20} and {-30, -40}.
      rt.SetOffsets({insets.left, insets.bottom}, {-insets.right, -insets.top});
    }
    f.Read("pos", rt.anchoredPosition);
    f.Read("size", rt.sizeDelta);
    // Read by hand because two forms are accepted: 2 means {2, 2}, and [2, 3] sets each axis.
    if (const json* scale = f.Raw("scale")) {
      if (scale->is_number())
        rt.localScale = {scale->get<float>(), scale->get<float>()};
      else if (scale->is_array() && scale->size() == 2 && (*scale)[0].is_number() && (*scale)[1].is_number())
        rt.localScale = {(*scale)[0].get<float>(), (*scale)[1].get<float>()};
      else
        f.Fail("scale", "expected a number or [x, y]");
    }
    f.Read("rotation", rt.localRotation);
    f.Finish();
  }

  // Accepts a preset name, [x, y] for a point or [minX, minY, maxX, maxY]: [0.5, 1] equals "top"
  // and [0, 0, 1, 1] equals "stretch". Size and element types are checked before the first write,
  // so on false the rect is unchanged.
  static bool ReadAnchor(const json& v, RectTransform& rt) {
    if (v.is_string()) {
      for (const auto& p : kAnchors)
        if (p.name == v.get_ref<const std::string&>()) {
          rt.anchorMin = p.min;
          rt.anchorMax = p.max;
          return true;
        }
      return false;
    }
    if (!v.is_array() || (v.size() != 2 && v.size() != 4)) return false;
    if (!std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) return false;
    rt.anchorMin = {v[0].get<float>(), v[1].get<float>()};
    rt.anchorMax = v.size() == 4 ? Vec2{v[2].get<float>(), v[3].get<float>()} : rt.anchorMin;
    return true;
  }

  // Each component key takes an object of the component's fields.
  template <class Read>
  void ReadComponent(TemplateFields& node, std::string_view key, Read read) {
    const json* v = node.Raw(key);
    if (!v) return;
    if (!v->is_object()) {
      node.Fail(key, "expected an object of fields");
      return;
    }
    TemplateFields f(*v, node.PathOf(key), errors_);
    read(f);
    f.Finish();
  }

  // AddComponent returns the component already on the node, so for embedded and overridden nodes
  // the named fields change and the others keep their values. New components are attached in the
  // order of these calls, not in the order of the JSON, and their hooks later follow that order.
  void ApplyComponents(Node& node, TemplateFields& nf) {
    ReadComponent(nf, "image", [&](TemplateFields& f) { ReadImage(*node.AddComponent<Image>(), f); });
    ReadComponent(nf, "text", [&](TemplateFields& f) { ReadText(*node.AddComponent<Text>(), f); });
    ReadComponent(nf, "button", [&](TemplateFields& f) {
      auto& b = *node.AddComponent<Button>();
      f.Read("interactable", b.interactable);
      f.Read("pressedTint", b.pressedTint);
      f.Read("disabledTint", b.disabledTint);
    });
    ReadComponent(nf, "group", [&](TemplateFields& f) {
      auto& g = *node.AddComponent<OpacityGroup>();
      f.Read("alpha", g.alpha);
      f.Read("interactable", g.interactable);
      f.Read("blocksRaycasts", g.blocksRaycasts);
      f.Read("ignoreParentGroups", g.ignoreParentGroups);
    });
    ReadComponent(nf, "scroll", [&](TemplateFields& f) { ReadScroll(*node.AddComponent<ScrollView>(), f); });
    ReadComponent(nf, "inputField", [&](TemplateFields& f) {
      auto& field = *node.AddComponent<InputField>();
      f.Read("text", field.text);
      f.Read("characterLimit", field.characterLimit);
      f.Read("textName", field.textName);
      f.Read("placeholderName", field.placeholderName);
    });
    ReadComponent(nf, "mask", [&](TemplateFields& f) {
      f.Read("showMaskGraphic", node.AddComponent<Mask>()->showMaskGraphic);
    });
    // Not a structured binding: the browser build's clang cannot capture one.
    for (const auto& entry : TheCache().readers)
      ReadComponent(nf, entry.first, [&](TemplateFields& f) { entry.second(node, f); });
  }

  void ReadImage(Image& image, TemplateFields& f) {
    // An empty sprite name is accepted without looking for a file.
    if (f.Read("sprite", image.sprite) && !image.sprite.empty() &&
        !Resources::Resolve("Sprites/" + image.sprite, {".png", ".svg"}))
      f.Fail("sprite", "no sprite \"" + image.sprite + "\" (looked for assets/Sprites/" + image.sprite +
                           ".png and .svg)");
    f.Read("color", image.color);
    f.ReadEnum("type", {"simple", "sliced", "filled"}, image.type);
    f.Read("sliceBorder", image.sliceBorder);
    f.ReadEnum("fillMethod", {"horizontal", "vertical", "radial360"}, image.fillMethod);
    f.Read("fillOrigin", image.fillOrigin);
    // Checked only when the field was read; 0 and 1 pass, 1.5 is reported.
    if (f.Read("fillAmount", image.fillAmount) && (image.fillAmount < 0 || image.fillAmount > 1))
      f.Fail("fillAmount", "expected a number from 0 to 1");
    f.Read("preserveAspect", image.preserveAspect);
    f.Read("raycastTarget", image.raycastTarget);
  }

  static void ReadText(Text& text, TemplateFields& f) {
    f.Read("text", text.text);
    f.ReadEnum("font", {"regular", "bold", "brush"}, text.font);
    f.Read("fontSize", text.fontSize);
    f.Read("color", text.color);
    f.ReadEnum(
        "alignment",
        {"top-left", "top", "top-right", "left", "center", "right", "bottom-left", "bottom", "bottom-right"},
        text.alignment);
    f.Read("wrap", text.wrap);
    f.Read("japaneseLineBreak", text.japaneseLineBreak);
    f.Read("lineSpacing", text.lineSpacing);
    f.Read("richText", text.richText);
    f.Read("outlineColor", text.outlineColor);
    f.Read("outlineWidth", text.outlineWidth);
    f.Read("raycastTarget", text.raycastTarget);
  }

  static void ReadScroll(ScrollView& s, TemplateFields& f) {
    f.Read("contentName", s.contentName);
    f.Read("viewportName", s.viewportName);
    f.Read("horizontal", s.horizontal);
    f.Read("vertical", s.vertical);
    f.ReadEnum("movement", {"elastic", "clamped", "unrestricted"}, s.movement);
    f.Read("elasticity", s.elasticity);
    f.Read("inertia", s.inertia);
    f.Read("decelerationRate", s.decelerationRate);
    f.Read("scrollSensitivity", s.scrollSensitivity);
    f.Read("indicatorName", s.indicatorName);
    f.Read("indicatorMinLength", s.indicatorMinLength);
  }

  // A scroll view finds its content (and a viewport it names) among the node's
  // descendants: check once the subtree is complete.
  void CheckScrollNames(Node& node, TemplateFields& f) {
    const json* v = f.Has("scroll") ? f.Raw("scroll") : nullptr;
    const auto* scroll = node.Get<ScrollView>();
    // Runs only for a node whose own JSON has "scroll". A value of the wrong type was already
    // reported by ReadComponent.
    if (!v || !v->is_object() || !scroll) return;
    // Serves to place the errors. It reads no field, so calling Finish on it would report them all
    // as unknown.
    TemplateFields sf(*v, f.PathOf("scroll"), errors_);
    // Checked even when the JSON leaves contentName out, since the component's current name is
    // then the one in use. The viewport and indicator are checked only if named here and not
    // empty.
    if (!node.FindDescendant(scroll->contentName))
      sf.Fail("contentName", "no descendant named \"" + scroll->contentName + "\" to scroll");
    if (v->contains("viewportName") && !scroll->viewportName.empty() &&
        !node.FindDescendant(scroll->viewportName))
      sf.Fail("viewportName", "no descendant named \"" + scroll->viewportName + "\"");
    if (v->contains("indicatorName") && !scroll->indicatorName.empty() &&
        !node.FindDescendant(scroll->indicatorName))
      sf.Fail("indicatorName", "no descendant named \"" + scroll->indicatorName + "\"");
  }

  TemplateErrors& errors_;
};

// Returns a tree without errors or null. *errorsOut is overwritten either way and is empty on
// success.
std::unique_ptr<Node> ParseText(std::string_view file, std::string_view name, std::string_view text,
                                std::string* errorsOut) {
  TemplateErrors errors{std::string(file)};
  std::unique_ptr<Node> root;
  // The false turns exceptions off: malformed text gives a discarded value, tested next.
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded())
    errors.AddLine(std::string(file) + ": not valid JSON");
  else
    root = Reader(errors).BuildRoot(doc, name);
  if (!errors.Empty() && root) {
    root->MarkAsTemplate();  // never ran: no hooks on the way out
    root.reset();
  }
  if (errorsOut) *errorsOut = errors.Joined();
  return root;
}

}  // namespace

// The cache owns the returned node, so the pointer holds until ClearCache; change a Clone, never
// the prototype.
const Node* LayoutTemplate::Load(std::string_view name, std::string* errors) {
  Cache& cache = TheCache();
  if (auto it = cache.entries.find(name); it != cache.entries.end()) {
    if (errors) *errors = it->second.errors;
    return it->second.prototype.get();
  }
  const std::string file = FileOf(name);
  // A name enters `entries` only when its parse has finished, so a cycle shows up here. If A
  // embeds B and B embeds A, `loading` is A, B when A is asked for again, and the message reads "A
  // -> B -> A". This result is not cached: the error travels up and is stored with B and then A.
  if (std::find(cache.loading.begin(), cache.loading.end(), name) != cache.loading.end()) {
    std::string chain;
    for (const auto& n : cache.loading) chain += n + " -> ";
    if (errors) *errors = file + ": embeds itself (" + chain + std::string(name) + ")";
    return nullptr;
  }
  Entry entry;
  if (!Resources::IsSafeName(name)) {
    entry.errors = file + ": not a template name";
  } else if (auto text = Resources::LoadText("Prefabs/" + std::string(name))) {
    cache.loading.emplace_back(name);
    entry.prototype = ParseText(file, name, *text, &entry.errors);
    cache.loading.pop_back();
    // The prototype is never part of a scene, so deleting it later must not run component hooks.
    if (entry.prototype) entry.prototype->MarkAsTemplate();
  } else {
    entry.errors = file + ": no such template";
  }
  // Copied out before the entry is moved into the map.
  if (errors) *errors = entry.errors;
  return cache.entries.emplace(std::string(name), std::move(entry)).first->second.prototype.get();
}

Node* LayoutTemplate::Instantiate(std::string_view name, Node* parent) {
  std::string errors;
  const Node* proto = Load(name, &errors);
  if (!proto) {
    Log::Error("cannot make \"" + std::string(name) + "\" from its template:\n" + errors);
    return nullptr;
  }
  Node& under = parent ? *parent : Scene::Current().Root();
  // The copy is complete before it joins the tree, so an OnEnable hook run by AddChild can already
  // find all nodes of the template.
  return under.AddChild(proto->Clone());
}

// Pointers from Load dangle afterwards. Instances are separate copies and live on, and registered
// readers stay.
void LayoutTemplate::ClearCache() { TheCache().entries.clear(); }

// A later call with the same key replaces the reader. Cached outcomes are untouched: a template
// that failed for an unknown key keeps failing until ClearCache.
void LayoutTemplate::RegisterComponent(std::string key, ComponentReader reader) {
  if (reader)
    TheCache().readers[std::move(key)] = std::move(reader);
  else
    TheCache().readers.erase(key);
}

}  // namespace eng
