/*
 * Pins down when a value changes type, throws, grows, copies deeply and prints. A value without a
 * type takes one from a non-const cast to a reference or from an index; once typed, it throws
 * XmlRpcException when read as something else. Const access cannot alter the value, so it throws
 * where non-const access would create an element or member.
 */
#include "platform/xmlrpc/XmlRpcValue.h"
#include "platform/xmlrpc/XmlRpcException.h"

#include <gtest/gtest.h>

using XmlRpc::XmlRpcException;
using XmlRpc::XmlRpcValue;

TEST(XmlRpcValue, InvalidValueTakesTheTypeItIsReadAs)
{
    XmlRpcValue flag;
    EXPECT_FALSE(flag.valid());
    EXPECT_FALSE(static_cast<bool&>(flag));
    EXPECT_EQ(flag.getType(), XmlRpcValue::TypeBoolean);

    XmlRpcValue text;
    static_cast<std::string&>(text) = "set through the reference";
    EXPECT_EQ(text.asString(), "set through the reference");

    const XmlRpcValue constInvalid;
    EXPECT_THROW(constInvalid.asBool(), XmlRpcException);
}

TEST(XmlRpcValue, ReadingAnotherTypeThrows)
{
    XmlRpcValue text("1");
    EXPECT_THROW(text.asBool(), XmlRpcException);
    EXPECT_THROW(text.asInt(), XmlRpcException);
    EXPECT_THROW(text[0], XmlRpcException);
    EXPECT_THROW(text["member"], XmlRpcException);
    // The failed reads and index attempts above leave the type as it was.
    EXPECT_EQ(text.getType(), XmlRpcValue::TypeString);

    XmlRpcValue number(5);
    EXPECT_THROW(number.size(), XmlRpcException);
    EXPECT_THROW(number.asDouble(), XmlRpcException);
}

TEST(XmlRpcValue, IndexingGrowsArraysAndInsertsMembers)
{
    XmlRpcValue list;
    list[2] = "third";
    EXPECT_EQ(list.getType(), XmlRpcValue::TypeArray);
    // Writing index 2 makes three elements; 0 and 1 are filled in without a type.
    ASSERT_EQ(list.size(), 3);
    EXPECT_FALSE(list[0].valid());
    EXPECT_EQ(list[2].asString(), "third");
    EXPECT_THROW(list[-1], XmlRpcException);

    const XmlRpcValue& constList = list;
    // Indices 0 to 2 exist, and the const operator cannot append a fourth.
    EXPECT_THROW(constList[3], XmlRpcException);

    XmlRpcValue record;
    EXPECT_FALSE(record.hasMember("a"));
    record["a"] = 1;
    EXPECT_TRUE(record.hasMember("a"));
    EXPECT_FALSE(record.hasMember("b"));
    const XmlRpcValue& constRecord = record;
    EXPECT_THROW(constRecord["b"], XmlRpcException);
    EXPECT_EQ(record.size(), 1);

    // An array is no struct: a device operation that needs a struct gets the kit's exception.
    EXPECT_THROW(list["Data"], XmlRpcException);
}

TEST(XmlRpcValue, CopiesAreDeep)
{
    XmlRpcValue original;
    original["list"][0] = "a";
    XmlRpcValue copy = original;
    // Were the inner array shared between the copies, this write would show up in the original.
    copy["list"][0] = "b";
    EXPECT_EQ(original["list"][0].asString(), "a");
    EXPECT_FALSE(copy == original);
}

TEST(XmlRpcValue, TextForm)
{
    XmlRpcValue fault;
    fault["faultString"] = "Too many parameters";
    fault["faultCode"] = 4;
    // faultCode comes first although it was set second: the text follows the names, not the order
    // of insertion.
    EXPECT_EQ(fault.toText(), "[faultCode:4,faultString:Too many parameters]");

    XmlRpcValue list;
    list[0] = true;
    list[1] = 1.5;
    list[2] = XmlRpcValue::DateTime{2024, 3, 5, 13, 4, 59};
    list[3] = XmlRpcValue::BinaryData{'a', 'b', 'c'};
    list[4] = XmlRpcValue();
    list[5][0] = -7;
    // true prints as 1, the bytes of "abc" as Base64, and the untyped element as nothing between
    // its commas.
    EXPECT_EQ(list.toText(), "{1,1.5,20240305T13:04:59,YWJj,,{-7}}");
}
