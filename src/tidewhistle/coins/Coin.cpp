/*
 * Fills a coin's id and value from one table entry, replacing both defaults.
 */
#include "tidewhistle/coins/Coin.h"

#include "platform/codec/DataReader.h"

namespace tidewhistle {

void Coin::init(const platform::codec::DataReader& entry) {
    _id = entry.integer("id");
    _value = entry.integer("value");
}

}   // namespace tidewhistle
