#pragma once
// The reader of tachograph download files: it walks a file block by block, each block
// recognised by its own first byte (0x76 a vehicle-unit block, anything else a driver-card EF),
// and keeps the blocks it read. Signatures and certificates are kept, never verified.
#include "tacho/ddd_stream.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TDDDBlock
{
public:
    TDDDBlock() = default;
    TDDDBlock(const TDDDBlock &) = delete;
    TDDDBlock &operator=(const TDDDBlock &) = delete;
    virtual ~TDDDBlock() = default;

    int Tag = 0; // the FID of a card EF, the TREP of a unit block

    // "Block %.4X" unless the class has a name of its own.
    virtual QString Name() const;
    // The block's lines of description; by default its name.
    virtual void Dump(QStringList &lines) const;
    virtual void Read(TDDDStream &stream) = 0;
};

// A tag the reader does not know: read, discarded, and the load ends with false.
class TUnknownBlock : public TDDDBlock
{
public:
    void Dump(QStringList &lines) const override;
    void Read(TDDDStream &stream) override;
};

// A driver-card EF: FID, type byte, length, the data, and the signature record when one follows.
class TCardBlock : public TDDDBlock
{
public:
    quint16 Length = 0;
    bool HasSignature = false;
    QByteArray Signature;

    // The EF ends exactly Length bytes after its data start, whatever its layout reads: fields
    // beyond Length read as zero and bytes beyond its layout are passed over.
    void Read(TDDDStream &stream) override;
    virtual void ReadData(TDDDStream &stream) = 0;
    void ReadSignatureBlock(TDDDStream &stream);
};

// A vehicle-unit block: 0x76, the TREP, the data of that TREP, a 128-byte signature.
class TVUBlock : public TDDDBlock
{
public:
    QByteArray SignedData;
    QByteArray Signature;

    void Read(TDDDStream &stream) override;
    // The signed bytes between the data start and the present position.
    virtual void KeepSignedData(qint64 start, TDDDStream &stream);
    virtual void ReadData(TDDDStream &) {}
    void ReadVUSignature(TDDDStream &stream);

protected:
    // The technical data block takes the rest of the file as its data: no signature follows.
    virtual bool HasSignatureRecord() const { return true; }
};

class TDDDReader
{
public:
    TDDDReader();
    ~TDDDReader();
    TDDDReader(const TDDDReader &) = delete;
    TDDDReader &operator=(const TDDDReader &) = delete;

    // True when every block of the file was recognised and read whole. A file that cannot be
    // opened or read answers false and leaves the blocks as they were.
    bool LoadFromFile(const QString &fileName);
    bool LoadFromBytes(const QByteArray &data);

    int Count() const { return int(m_blocks.size()); }
    TDDDBlock *Blocks(int index) const { return m_blocks[std::size_t(index)].get(); }
    void Clear();
    QString FileName() const { return m_fileName; }

private:
    bool ReadBlocks(TDDDStream &stream);
    std::unique_ptr<TDDDBlock> ReadBlock(TDDDStream &stream);
    std::unique_ptr<TDDDBlock> ReadVUBlock(TDDDStream &stream);
    std::unique_ptr<TDDDBlock> ReadCardBlock(TDDDStream &stream);

    QString m_fileName;
    std::vector<std::unique_ptr<TDDDBlock>> m_blocks;
};
