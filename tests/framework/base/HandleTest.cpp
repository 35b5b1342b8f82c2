// Growable arrays, packed string lists and word arrays.
#include "base/ECoding.h"
#include "base/EMemoryHandle.h"
#include "base/StringArray.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

// The steps run on one handle in the listed order. Up to 500 elements the expected capacity is the
// count rounded up to a multiple of 100, so 250 gives 300, while 501 gives twice the count, 1002.
// The last step lowers the count to 400 and the capacity must stay at 1002.
TEST(HandleTest, GrowsByTheIncrementUpToFiveThenToTwiceTheCount) {
    std::unique_ptr<EMemoryHandle> handle(EMemoryHandle::Create(4, MEMPERMANENT));
    EXPECT_EQ(handle->Data(), nullptr);
    struct Step {
        long count;
        long capacity;
    } steps[] = {{1, 100}, {101, 200}, {250, 300}, {500, 500}, {501, 1002}, {400, 1002}};
    for (const Step& step : steps) {
        handle->Adjust(step.count);
        EXPECT_EQ(handle->Count(), step.count);
        EXPECT_EQ(handle->Capacity(), step.capacity) << "after Adjust(" << step.count << ")";
    }
}

TEST(HandleTest, GrowthKeepsTheElements) {
    std::unique_ptr<EMemoryHandle> handle(EMemoryHandle::Create(8, MEMPERMANENT));
    // 1200 additions go past 500 elements, so the values have to survive both kinds of growth.
    // They are read back as long, which the element size of 8 must match.
    for (long i = 0; i < 1200; ++i) handle->AddOne(i * 3);
    for (long i = 0; i < 1200; ++i) ASSERT_EQ(*static_cast<long*>(handle->Address(i)), i * 3);
}

TEST(HandleTest, AddDataRoundsTheElementCountUp) {
    std::unique_ptr<EMemoryHandle> handle(EMemoryHandle::Create(4, MEMPERMANENT));
    // Five bytes need two elements of 4 bytes. Only the five bytes given are compared, since the
    // test sets no rule for the three that fill the second element.
    handle->AddData("abcde", 5);
    EXPECT_EQ(handle->Count(), 2);
    EXPECT_EQ(std::memcmp(handle->Data(), "abcde", 5), 0);
}

TEST(HandleTest, SequentialReadingStopsAtZeroBytesAndTheEnd) {
    std::unique_ptr<EMemoryHandle> handle(EMemoryHandle::Create(1, MEMPERMANENT));
    const char bytes[] = {0x41, 0x00, 0x41};
    handle->AddData(bytes, 3);
    handle->Rewind();
    // The zero byte gives -1 but is passed over, so the third call reads the next byte. The fourth
    // -1 is the end of the data, and the two cannot be told apart by value.
    int expected[] = {65, -1, 65, -1};
    for (int e : expected) EXPECT_EQ(handle->GetNextChar(), e);
}

TEST(HandleTest, GetNextDataRefusesToReadPastTheEndWithoutMoving) {
    std::unique_ptr<EMemoryHandle> handle(EMemoryHandle::Create(1, MEMPERMANENT));
    handle->AddData("abcdef", 6);
    char out[8] = {};
    EXPECT_TRUE(handle->GetNextData(out, 4));
    // Three more bytes from position 4 would reach 7 of 6. The request is refused as a whole, so
    // the two bytes left can still be read afterwards.
    EXPECT_FALSE(handle->GetNextData(out, 3));
    EXPECT_EQ(handle->ReadPosition(), 4);
    EXPECT_TRUE(handle->GetNextData(out, 2));
    EXPECT_EQ(std::string(out, 2), "ef");
}

TEST(HandleTest, WrappedDataIsNeverReleasedAndIsCopiedOnGrowth) {
    char outside[4] = {'a', 'b', 'c', 'd'};
    std::unique_ptr<EMemoryHandle> handle(EMemoryHandle::Create(1, MEMPERMANENT));
    // The handle first uses the array itself, which four bytes fill, so the fifth byte forces a
    // block of its own. The array is on the stack and must not be released, neither on growth nor
    // when the handle is destroyed.
    handle->CreateFromData(outside, 4);
    handle->AddData("e", 1);
    EXPECT_NE(handle->Data(), static_cast<void*>(outside));
    EXPECT_EQ(std::memcmp(handle->Data(), "abcde", 5), 0);
    EXPECT_EQ(outside[0], 'a');
}

TEST(HandleTest, CopyInAnotherKindHasTheSameElements) {
    std::unique_ptr<EMemoryHandle> source(EMemoryHandle::Create(2, MEMPERMANENT));
    // 150 elements go past the first increment of 100, so count and capacity differ and the copy
    // has to reproduce both. At 2 bytes an element, 300 bytes are compared.
    for (long i = 0; i < 150; ++i) source->AddOne(i);
    std::unique_ptr<EMemoryHandle> copy(EMemoryHandle::Create(source.get(), MEMLOCKED));
    EXPECT_TRUE(copy->IsLocked());
    EXPECT_EQ(copy->Count(), 150);
    EXPECT_EQ(copy->Capacity(), source->Capacity());
    EXPECT_EQ(std::memcmp(copy->Data(), source->Data(), 300), 0);
}

TEST(HandleTest, ShiftTowardsTheFrontClosesAGap) {
    std::unique_ptr<EMemoryHandle> handle(EMemoryHandle::Create(1, MEMPERMANENT));
    handle->AddData("abcdef", 6);
    // The elements from index 3 on move two places forward: "def" lands on indexes 1 to 3. The
    // last two places keep their old bytes, hence the trailing "ef".
    handle->Shift(3, -2);
    EXPECT_EQ(std::string(static_cast<char*>(handle->Data()), 6), "adefef");
}

TEST(HandleTest, StringArrayReplaceKeepsOtherStringsAndTheCount) {
    std::unique_ptr<StringArray> strings(new StringArray);
    strings->AddString("Open");
    strings->AddString(nullptr);
    strings->AddString("Reserve");
    // The new string is longer than the old one, so the strings packed behind it have to move.
    // Reading all three checks that none was lost, the empty one from the null pointer included.
    strings->Replace(0, "Open Section");
    EXPECT_EQ(strings->Count(), 3);
    char out[64];
    strings->GetString(0, out);
    EXPECT_STREQ(out, "Open Section");
    strings->GetString(1, out);
    EXPECT_STREQ(out, "");
    strings->GetString(2, out);
    EXPECT_STREQ(out, "Reserve");
}

TEST(HandleTest, StringArrayFormattedAndSizedCopiesAreBounded) {
    std::unique_ptr<StringArray> strings(new StringArray);
    std::string longName(600, 'x');
    strings->AddStringFormatted("%s", longName.c_str());
    strings->AddString("Dvořák");
    // The limit given to GetString leaves out the terminating zero: a limit of 5 writes six bytes
    // here.
    char out[8];
    strings->GetString(0, out, 5);
    EXPECT_STREQ(out, "xxxxx");
    EXPECT_EQ(std::strlen(strings->String(0)), 255u);
    strings->GetString(1, out, 4); // "Dvo" and half of "ř" would be 4 bytes
    EXPECT_STREQ(out, "Dvo");
}

TEST(HandleTest, CodingInsertsAndShiftsWords) {
    std::unique_ptr<ECoding> coding(ECoding::Create(4, MEMPERMANENT));
    coding->Insert(3, 10L, 20L, 30L);
    // Opens two places at index 1, which moves 20 and 30 to indexes 3 and 4 and raises the count
    // to 5. The new places are filled before anything is compared.
    coding->ShiftAt(1, 2);
    coding->ReplaceOne(1, 11);
    coding->ReplaceOne(2, 12);
    long expected[] = {10, 11, 12, 20, 30};
    ASSERT_EQ(coding->Count(), 5);
    for (long i = 0; i < 5; ++i) EXPECT_EQ(*coding->Address(i), expected[i]);
    // The elements from index 3 move two places left over 11 and 12, and the count drops by the
    // same two.
    coding->ShiftLeft(3, 2);
    long after[] = {10, 20, 30};
    ASSERT_EQ(coding->Count(), 3);
    for (long i = 0; i < 3; ++i) EXPECT_EQ(*coding->Address(i), after[i]);
    // Nine bytes take two 8-byte words, so the count goes from 3 to 5. The bytes after the ninth
    // are not compared.
    coding->InsertBytes(9, "ABCDEFGHI");
    EXPECT_EQ(coding->Count(), 5);
    EXPECT_EQ(std::memcmp(coding->Address(3), "ABCDEFGHI", 9), 0);
}

TEST(ObjectTest, ExtendingToFewerElementsReturnsTheOldBlock) {
    std::unique_ptr<EMemoryHandle> owner(EMemoryHandle::Create(1, MEMPERMANENT));
    void* old = owner->NewSubObject(40);
    std::memcpy(old, "0123456789", 10);
    // The arguments are the old count, the new count, the element size and the block. Ten elements
    // of 4 bytes are the 40 allocated, and five fit in them.
    EXPECT_EQ(owner->ExtendSubObject(10, 5, 4, old), old);
    auto* grown = static_cast<char*>(owner->ExtendSubObject(10, 20, 1, old));
    EXPECT_EQ(std::memcmp(grown, "0123456789", 10), 0);
    owner->KillSubObject(grown);
}

TEST(ObjectTest, LabelsAreCutToSixteenBytesAtACharacter) {
    std::unique_ptr<EMemoryHandle> object(EMemoryHandle::Create(1, MEMPERMANENT));
    object->SetLabel("Tournament Directors");
    char label[ObjectLabelSize];
    object->CopyLabel(label);
    EXPECT_STREQ(label, "Tournament Direc");
    // The Š takes 2 bytes, so the text before the Ž is 15 bytes long and the Ž would fill bytes 16
    // and 17. It is left out whole.
    object->SetLabel("Šahovski klub Ž"); // 16 bytes would split the last character
    object->CopyLabel(label);
    EXPECT_STREQ(label, "Šahovski klub ");
}
