#include "tacho/ddd_reader.h"

#include "tacho/ddd_card.h"
#include "tacho/ddd_vu.h"

#include <QFile>

#include <algorithm>
#include <utility>

namespace {

using BlockFactory = std::unique_ptr<TDDDBlock> (*)();

template<class T>
std::unique_ptr<TDDDBlock> make()
{
    return std::make_unique<T>();
}

struct TagClass
{
    int tag;
    BlockFactory create;
};

// The vehicle-unit blocks by TREP.
constexpr TagClass kVUClasses[] = {
        {0x01, make<TVUOverviewBlock>},     {0x02, make<TVUActivitesBlock>},
        {0x03, make<TVUEventsFaultsBlock>}, {0x04, make<TVUDetailedSpeedBlock>},
        {0x05, make<TVUtechnicalBlock>},    {0x06, make<TVUcardDataBlock>},
        {0x11, make<TVUBlock11Block>},      {0x13, make<TVUBlock13Block>},
        {0x14, make<TVUBlock14Block>},
};

// The driver-card EFs by FID.
constexpr TagClass kCardClasses[] = {
        {0x0002, make<TCardICCBlock>},           {0x0005, make<TCardChipBlock>},
        {0x0501, make<TCardAppIdBlock>},         {0x0502, make<TCardEventBlock>},
        {0x0503, make<TCardFaultBlock>},         {0x0504, make<TCardDriverActivityBlock>},
        {0x0505, make<TCardVechiclesUsedBlock>}, {0x0506, make<TCardPlaceDailyWorkPeriodBlock>},
        {0x0507, make<TCardCurrentUseBlock>},    {0x0508, make<TCardControlActivityBlock>},
        {0x050E, make<TCardLastDownLoadBlock>},  {0x0520, make<TCardIdentificationBlock>},
        {0x0521, make<TCardLicenceInfoBlock>},   {0x0522, make<TCardSpecificConditionsBlock>},
        {0xC100, make<TCardCertificateBlock>},   {0xC108, make<TCardMemberStateCertificateBlock>},
};

template<std::size_t N>
std::unique_ptr<TDDDBlock> create(const TagClass (&table)[N], int tag)
{
    const auto it = std::find_if(std::begin(table), std::end(table),
                                 [tag](const TagClass &c) { return c.tag == tag; });
    std::unique_ptr<TDDDBlock> block
            = it != std::end(table) ? it->create() : std::make_unique<TUnknownBlock>();
    block->Tag = tag;
    return block;
}

} // namespace

// --- blocks ---------------------------------------------------------------------------------

QString TDDDBlock::Name() const
{
    return QString::asprintf("Block %.4X", unsigned(Tag));
}

void TDDDBlock::Dump(QStringList &lines) const
{
    lines << Name();
}

void TUnknownBlock::Dump(QStringList &lines) const
{
    lines << QStringLiteral("Nieznany blok: ") + QString::number(Tag);
}

void TUnknownBlock::Read(TDDDStream &stream)
{
    stream.Skip(stream.ReadWord());
}

void TCardBlock::Read(TDDDStream &stream)
{
    stream.ReadByte(); // the type byte: the reader took only type 0 (data) to this class
    Length = stream.ReadWord();
    const qint64 start = stream.Position();
    const qint64 end = start + Length;
    const TDDDStream::Limit outer = stream.PushLimit(end);
    ReadData(stream);
    stream.PopLimit(outer);
    if (end > stream.DataSize())
        stream.MarkOverrun(); // cut short by the end of the file
    stream.SetPosition(end);
    ReadSignatureBlock(stream);
}

void TCardBlock::ReadSignatureBlock(TDDDStream &stream)
{
    HasSignature = stream.ReadSignature(Tag, Signature);
}

void TVUBlock::Read(TDDDStream &stream)
{
    const qint64 start = stream.Position();
    ReadData(stream);
    KeepSignedData(start, stream);
    if (HasSignatureRecord())
        ReadVUSignature(stream);
}

void TVUBlock::KeepSignedData(qint64 start, TDDDStream &stream)
{
    SignedData = stream.Bytes(start, stream.Position());
}

void TVUBlock::ReadVUSignature(TDDDStream &stream)
{
    Signature = stream.ReadString(128);
}

// --- the reader -----------------------------------------------------------------------------

TDDDReader::TDDDReader() = default;
TDDDReader::~TDDDReader() = default;

void TDDDReader::Clear()
{
    m_blocks.clear();
}

bool TDDDReader::LoadFromFile(const QString &fileName)
{
    m_fileName = fileName;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    return LoadFromBytes(data);
}

bool TDDDReader::LoadFromBytes(const QByteArray &data)
{
    Clear();
    TDDDStream stream(data);
    return ReadBlocks(stream);
}

bool TDDDReader::ReadBlocks(TDDDStream &stream)
{
    while (!stream.AtEnd()) {
        stream.ClearOverrun();
        std::unique_ptr<TDDDBlock> block = ReadBlock(stream);
        // An unrecognised block ends the load, and so does one the end of the file cut short:
        // its missing bytes would be read as zeros. The blocks before it stay.
        if (dynamic_cast<TUnknownBlock *>(block.get()) || stream.Overrun())
            return false;
        m_blocks.push_back(std::move(block));
    }
    return true;
}

std::unique_ptr<TDDDBlock> TDDDReader::ReadBlock(TDDDStream &stream)
{
    if (stream.PeekByte(stream.Position()) == 0x76) {
        stream.ReadByte();
        return ReadVUBlock(stream);
    }
    return ReadCardBlock(stream);
}

std::unique_ptr<TDDDBlock> TDDDReader::ReadVUBlock(TDDDStream &stream)
{
    std::unique_ptr<TDDDBlock> block = create(kVUClasses, stream.ReadByte());
    block->Read(stream);
    return block;
}

std::unique_ptr<TDDDBlock> TDDDReader::ReadCardBlock(TDDDStream &stream)
{
    const int fid = stream.ReadWord();
    // Type 0 is an EF's data; type 1 belongs only after the data of its EF, and other types
    // (2 and 3: the later equipment generation, with layouts of its own under the same FIDs)
    // would be misread with the first-generation layout: both are blocks the reader lacks.
    const quint8 type = stream.PeekByte(stream.Position());
    std::unique_ptr<TDDDBlock> block
            = type == 0 ? create(kCardClasses, fid) : std::make_unique<TUnknownBlock>();
    block->Tag = fid;
    block->Read(stream);
    return block;
}
