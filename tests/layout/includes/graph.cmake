# The graph of the planted tree: high -> mid -> low; high also lists low, which
# it never includes.
set(ORV_AREAS low mid high)
set(ORV_AREA_low_DIRS low)
set(ORV_AREA_low_DEPS)
set(ORV_AREA_mid_DIRS mid)
set(ORV_AREA_mid_DEPS low)
set(ORV_AREA_high_DIRS high)
set(ORV_AREA_high_DEPS mid low)
