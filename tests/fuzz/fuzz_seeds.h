// The seeds a fuzz target's corpus starts from: scripts/fuzz-<name> runs the target once with
// CORVALENT_FUZZ_SEEDS naming a folder, where the target writes its seeds and ends.
#pragma once

#include <QString>
#include <cstdlib>

template <class Write> void WriteSeedsIfAsked(Write write) {
    const QString seeds = qEnvironmentVariable("CORVALENT_FUZZ_SEEDS");
    if (!seeds.isEmpty()) {
        write(seeds);
        std::exit(0);
    }
}
