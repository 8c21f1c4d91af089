// The album's record of the collection: a claim mask for each album key, whose flag 0 says that the player
// has owned the thing and flag 1 that its first-view coins were taken. An album key is a hero's id, or the
// template key of a level of a friendly unit, wall, resource, tool or building.
#pragma once

#include "data/profile/bitwise.h"

struct UserProfile;

struct AlbumRecord {
  static constexpr int kDiscovered = 0;
  static constexpr int kCoinsTaken = 1;

  // The album key of what a template key names (a plain key of a pack or resource is its first level), or
  // 0 for what the album does not show.
  static int KeyOf(int templateKey);

  // Of the current profile. Looking a key up enters it with 0 if it is missing.
  static int Mask(int albumKey);
  static bool IsDiscovered(int albumKey) { return Bitwise::IsTrue(kDiscovered, Mask(albumKey)); }
  static bool CoinsTaken(int albumKey) { return Bitwise::IsTrue(kCoinsTaken, Mask(albumKey)); }
  // Discovered and not yet paid for.
  static bool OwesCoins(int albumKey) { return IsDiscovered(albumKey) && !CoinsTaken(albumKey); }
  static void SetCoinsTaken(int albumKey);

  // The player now owns what the template key names. Anything the album does not show is left out.
  static void Discover(int templateKey);
  // A hero, or a building with each level that it has climbed through to `level`.
  static void DiscoverStatus(int itemKey, int level);
  // Everything the profile holds: the board, the ship's hold, the heroes and the buildings' levels. Saves
  // from before the album was kept count so.
  static void DiscoverOwned(UserProfile& profile);
};
