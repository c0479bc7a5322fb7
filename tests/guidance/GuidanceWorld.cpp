/*
 * Keeps five small tables as JSON text and passes them to the TestWorld builder, whose result
 * initialises the base class.
 */
#include "GuidanceWorld.h"

namespace {

constexpr const char* kShiro = R"({"Items":[
  {"Id":11,"AreaId":1,"Name":"米沢城","Power":10,"Words":["独眼,竜","奥州筆頭"]},
  {"Id":12,"AreaId":1,"Name":"仙台城","Power":12,"Words":["伊達者","足軽"]}]})";
// Each ShiroId names an Id in kShiro, 11 or 12, so the two tables have to change together.
constexpr const char* kBusho = R"({"Items":[
  {"Id":1,"Name":"伊達 政宗","ShiroId":11,"Rank":5,"Start":1},
  {"Id":2,"Name":"片倉 景綱","ShiroId":12,"Icon":1,"Rank":2,"Start":1}]})";
constexpr const char* kAttackPlan = R"({"Items":[{"Id":100,"Name":"封鎖","NbDice":2}]})";
constexpr const char* kItem = R"({"Items":[
  {"Id":100,"Name":"お米券","Params":[3]},{"Id":110,"Name":"小判券","Params":[50]},
  {"Id":120,"Name":"時短試用券"},{"Id":130,"Name":"委任試用券"}]})";
// Pages 300 to 302 form one tutorial and 200 stands alone. Tests count these rows: a further page
// in category 0 or next to 300 would change their expected sizes.
constexpr const char* kHelp = R"({"Items":[
  {"Id":200,"Name":"出陣","Description":"メニューの「出陣」で城へ攻め込みます。","PictID":10200,"HelpCategory":0,"Params":[0]},
  {"Id":300,"Name":"城攻め","Description":"城の耐久を0にすれば落城です。","PictID":10300,"HelpCategory":1,"Params":[0]},
  {"Id":301,"Name":"勇将と知将","Description":"青い武将は勇将、赤い武将は知将です。","PictID":10301,"HelpCategory":1,"Params":[0]},
  {"Id":302,"Name":"士気","Description":"士気が低いほどダメージが大きくなります。","PictID":10302,"HelpCategory":1,"Params":[0]},
  {"Id":1000,"Name":"献上","Description":"手詰まりになったら献上しましょう。","PictID":11000,"HelpCategory":0,"Params":[1]}]})";

}  // namespace

// Designated initialisers must follow the order in which the struct declares its fields.
GuidanceWorld::GuidanceWorld()
    : TestWorld(
          Builder()
              .WithSmallTables(
                  {.shiro = kShiro, .busho = kBusho, .attackPlan = kAttackPlan, .item = kItem, .help = kHelp})
              .WithCanvases({"GameCanvas"})) {}
