#pragma once

#include "tables/OgolnaBazaXML.h"

#include <QStringList>

#include <cstdint>
#include <unordered_map>
#include <utility>

// One text message exchanged with a vehicle's in-cab terminal. SN and DT identify it.
struct TRekBXML_KomRQ1
{
    TDateTime DT = 0;    // the message's time as the server gives it
    TDateTime CM = 0;    // the server's stamp of its last change
    std::int32_t SN = 0; // the device's serial number
    std::int32_t ID = 0; // the server's number: 0 or less sent to the terminal, above 0 from it
    QString TR;          // the text, any length; line breaks survive the file
    std::int32_t WS = 0; // delivery state of a message to the terminal: 0, 1 or read
    // Not in the file: the documents the driver attached, and how many of them the terminal panel
    // saw last.
    QStringList Dokumenty;
    std::int32_t OstatniaLiczbaDokumentow = 0;
};

// "KomRQ1.xml", tag "RQK": the terminal messages, local only, sorted by DT, equal times by SN.
class TOBXML_KomRQ1 : public velmo::RecordTable<TRekBXML_KomRQ1>
{
public:
    explicit TOBXML_KomRQ1(QObject *parent = nullptr, const QString &folder = QString());

    // The table's file becomes the given name in the table's folder.
    void UstawPlik(const QString &nazwa);
    // The first record in list order with that SN and exactly that DT, nil when none. The
    // terminal panel asks for every block it polls, so the answer comes from an index over
    // (SN, DT) that follows every change made through the table's operations (load, Dodaj,
    // removals, Sortuj); a record's SN and DT stay as they are while it is in the table.
    TRekBXML_KomRQ1 *ZnajdzKomunikat(std::int32_t sn, TDateTime dt);

    static bool Porownaj(const TRekBXML_KomRQ1 &a, const TRekBXML_KomRQ1 &b);
    // Equal keys keep their list order.
    void Sortuj() override;
    void SortujRekordy(Porownanie f) override;

protected:
    void zapiszRekord(const TRekBXML_KomRQ1 &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_KomRQ1> czytajRekord(velmo::LinieBloku block) const override;
    void przedUsunieciem(const TRekBXML_KomRQ1 *) override { m_indeksAktualny = false; }
    void poOproznieniu() override { m_indeksAktualny = false; }

private:
    struct KluczHash
    {
        size_t operator()(const std::pair<std::int32_t, std::uint64_t> &k) const;
    };
    // (SN, the bits of DT) to the first record of that key in list order, over the first
    // m_zaindeksowane records of the list; records appended since are taken in at the next lookup.
    std::unordered_map<std::pair<std::int32_t, std::uint64_t>, TRekBXML_KomRQ1 *, KluczHash>
            m_indeks;
    size_t m_zaindeksowane = 0;
    const TRekBXML_KomRQ1 *m_ostatniZaindeksowany = nullptr;
    bool m_indeksAktualny = false;
};
