#pragma once

#include "tables/OgolnaBazaXML.h"

#include <QHash>

#include <cstdint>
#include <memory>

// One registered code (an RFID tag or a bar code a vehicle's reader reports) with what it stands
// for. `NAZWA` holds the code; `SN` is not used (0); `XDATA` stays 0 since the register never
// goes to the server; `XID` is a local, negative identifier.
struct TRekBXML_EwidencjaKodow : TRekNaglowekXML
{
    QString S_MI;  // city, 64
    QString S_UL;  // street, 120 (stored as S_UL1 with 1..64 and S_UL2 with the rest)
    QString S_ND;  // house number, 10
    QString S_KL;  // client, 64
    QString S_KT1; // categories 1..4, 64 each
    QString S_KT2;
    QString S_KT3;
    QString S_KT4;
    QString S_UW; // remark, 64
};

// "EwidencjaKodow.xml", tag "EWIDKOD", kind 16: the code register. It stays on this workstation:
// it is never exported, imported or deleted on the server, and the background import leaves it
// alone. Sorted by the code's bytes (case and blanks count).
class TOBXML_EwidencjaKodow : public velmo::RecordTable<TRekBXML_EwidencjaKodow>
{
public:
    explicit TOBXML_EwidencjaKodow(QObject *parent = nullptr, const QString &folder = QString());

    static constexpr int kKod = 40, kMiasto = 64, kUlica = 120, kUlica1 = 64, kNr = 10,
                         kKlient = 64, kKategoria = 64, kUwagi = 64;

    // SN, DATA, XDATA 0, XMODDATA now, every text empty, XID a new local one.
    void InicjujRekord(TRekBXML_EwidencjaKodow &r) const;
    std::unique_ptr<TRekBXML_EwidencjaKodow> NowyRekord() const;
    // The position of the first record whose code equals `kod` exactly and whose position is not
    // `pomin` (-1 skips none); -1 when there is none.
    int ZnajdzKod(const QString &kod, int pomin = -1) const;
    // Every text cut to its capacity, as the file keeps it.
    static void PrzytnijTeksty(TRekBXML_EwidencjaKodow &r);

    static bool Porownaj(const TRekBXML_EwidencjaKodow &a, const TRekBXML_EwidencjaKodow &b);
    // Equal codes keep their list order.
    void Sortuj() override;

protected:
    void zapiszRekord(const TRekBXML_EwidencjaKodow &r, velmo::TekstRekordu &out,
                      velmo::CelTekstu cel) const override;
    std::unique_ptr<TRekBXML_EwidencjaKodow> czytajRekord(velmo::LinieBloku block) const override;

private:
    static QByteArray klucz(const TRekBXML_EwidencjaKodow &r);
};

namespace velmo {

// Look-ups of codes in a register by exact equality in constant time: built once over the
// table's records; a code that several records hold gives the first of them in table order, as
// ZnajdzKod does. Valid until the table's list changes.
class TIndeksKodow
{
public:
    TIndeksKodow() = default;
    explicit TIndeksKodow(const TOBXML_EwidencjaKodow &tabela) { zbuduj(tabela); }
    void zbuduj(const TOBXML_EwidencjaKodow &tabela);
    // The record of the code, nil when none.
    TRekBXML_EwidencjaKodow *znajdz(const QString &kod) const { return m_kody.value(kod, nullptr); }
    int rozmiar() const { return int(m_kody.size()); }

private:
    QHash<QString, TRekBXML_EwidencjaKodow *> m_kody;
};

// "Należy podać kod" / "Taki kod już istnieje." of the register's two dialogs: the code with its
// trailing blanks removed must not be empty and must not be any other record's code (the record
// at `pomin` is the one being changed, -1 for a new one). Empty when the code may be stored.
QString BladKodu(const TOBXML_EwidencjaKodow &tabela, const QString &kod, int pomin = -1);
// The text without its trailing blanks.
QString BezKoncowychSpacji(const QString &tekst);

} // namespace velmo
