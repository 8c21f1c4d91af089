/*
 * Finds limbs by name and turns a pose into one matrix a limb.
 */
#include "engine/model/model.h"

namespace engine {

int Model::FindLimb(std::string_view limbName) const {
  const auto found = std::ranges::find(limbs, limbName, &Limb::name);
  return found == limbs.end() ? -1 : static_cast<int>(found - limbs.begin());
}

void Model::PoseMatrices(std::span<const LimbPose> pose, std::span<Mat4> matrices) const {
  // One pass is enough, because a parent's matrix is ready before its children need it.
  for (std::size_t i = 0; i < limbs.size(); ++i) {
    const Limb& limb = limbs[i];
    Mat4 own = Compose(limb.pivot + pose[i].position, Euler(pose[i].rotation), pose[i].scale);
    // Takes off the turned and scaled pivot, so that the pivot itself moves by the pose's position
    // alone.
    own[3] -= own * Vec4(limb.pivot, 0);
    matrices[i] = i == 0 ? own : matrices[limb.parent] * own;
  }
}

}  // namespace engine
