#pragma once

namespace platform::codec {
class DataReader;
}

namespace tidewhistle {

// One row of the coin table "dat02": a coin kind's id and the gold value of one such coin.
class Coin {
public:
    void init(const platform::codec::DataReader& entry);   // "id" and "value", whole numbers

    int id() const { return _id; }
    void setId(int id) { _id = id; }
    int value() const { return _value; }
    void setValue(int value) { _value = value; }

private:
    int _id = -1;
    int _value = 0;
};

}   // namespace tidewhistle
