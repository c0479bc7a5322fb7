#pragma once
// The warlord lists the battle's rules choose from: records by id, a castle's
// warlords, filters and the uniform draw from the shared generator. An id without
// a master record is left out (with a log line where the id came from the save).
#include <functional>
#include <vector>

struct BushoDataItem;
class MasterData;

class BushoPick {
 public:
  using List = std::vector<const BushoDataItem*>;

  // The records of `ids`, in the order of `ids`; ids without a record are logged
  // and left out.
  static List Records(const MasterData& data, const std::vector<int>& ids);
  // The warlords of the master data whose id is in `ids`, in master order.
  static List InMasterOrder(const MasterData& data, const std::vector<int>& ids);
  // Every warlord of the master data, in master order.
  static List All(const MasterData& data);
  // The warlords whose home castle is `shiroId`, in master order.
  static List OfShiro(const MasterData& data, int shiroId);
  static List Filter(const List& list, const std::function<bool(const BushoDataItem&)>& keep);
  // One entry drawn uniformly; `list` must not be empty.
  static const BushoDataItem* DrawOne(const List& list);
  static bool Contains(const std::vector<int>& ids, int id);
};
