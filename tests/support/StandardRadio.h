// A scripted radio that answers the queries the program makes the way a healthy FTX
// does, with settable readings; and a program brought up to the running state against it.
#pragma once

#include <memory>
#include <string>

#include "support/TestApp.h"

namespace quorvel::test {

struct RadioReadings {
    std::string id = "0840";
    long frequencyA = 7100000;
    long frequencyB = 7100000;
    int sMeter = 0, swr = 0, alc = 0;
    int agc = 2, afGain0 = 40, afGain1 = 30, monitor = 0, monitorLevel = 20;
    char powerRange = '2';
    int power = 100, processor = 0, vox = 0, breakIn = 0, squelch = 10;
    int keyerSpeed = 15, micGain = 50, processorLevel = 40;
    int transmit = 0;  // "TX" answers; "TX0"/"TX1"/"TX2" set it
};

// Makes `radio` answer every query with the readings (which the test may change later
// through the returned pointer). Set commands get no answer; "FA"/"FB" settings move the
// VFO, so later "FA" queries report the new frequency.
std::shared_ptr<RadioReadings> answerLikeRadio(ScriptedRadio& radio);

}  // namespace quorvel::test
