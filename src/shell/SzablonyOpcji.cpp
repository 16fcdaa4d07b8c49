/*
 * Keeps named sets of option texts in one local table and gives callers typed access to the set
 * that is current. The table class writes and reads the records; OptionTemplates works on them
 * through Biezacy, a pointer to a record the table owns. A template becomes current by a choice
 * (wybierz) or by id and name (ZnajdzLubDodajSzablon), the get and set methods then act on it, and
 * ZapiszSzablon saves the table. Setting a value alone changes memory only.
 */
#include "shell/SzablonyOpcji.h"

#include "core/Cp1250.h"
#include "core/Numbers.h"
#include "core/ObslXML.h"
#include "core/RoboczeKomunikaty.h"
#include "platform/ProgramFolder.h"

#include <algorithm>

namespace {

QByteArray cp(const QString &s)
{
    return velmo::toCp1250(s);
}

// One chooser serves every OptionTemplates object of the process. As a function's static it exists
// from the first call, even one made while other globals are being built.
velmo::OptionTemplates::Chooser &chooser()
{
    static velmo::OptionTemplates::Chooser c;
    return c;
}

} // namespace

// --- the table ---------------------------------------------------------------------------------

TOBXML_SzablonyOpcji::TOBXML_SzablonyOpcji(QObject *parent, const QString &folder)
    : RecordTable(parent)
{
    DataModuleCreate();
    // the templates of every window are the program's, not a server template's
    ustawZKatalogu("TOBXML_SzablonyOpcji", folder.isEmpty() ? velmo::programFolder() : folder);
    FunkcjaPorownania = &Porownaj;
}

void TOBXML_SzablonyOpcji::zapiszRekord(const TRekSzablonOpcji &r, velmo::TekstRekordu &out,
                                        velmo::CelTekstu) const
{
    out.otwarcie(Znacznik);
    out.liczba("IDOPCJI", r.IdOpcji);
    out.tekst("NAZWA", r.Nazwa, TRekSzablonOpcji::kPojemnoscNazwy);
    for (qsizetype i = 0; i < r.Klucze.size(); ++i) {
        // A key with no value of its own is written with an empty one, so the reader gets both
        // lists back at equal length.
        const QString value = i < r.Wartosci.size() ? r.Wartosci.at(i) : QString();
        // a line end inside a value would split the record's line
        out.surowa("OP",
                   ObslXML::KodujKonceLinii(QByteArray(cp(r.Klucze.at(i)) + ';' + cp(value))));
    }
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekSzablonOpcji> TOBXML_SzablonyOpcji::czytajRekord(velmo::LinieBloku block) const
{
    auto r = std::make_unique<TRekSzablonOpcji>();
    int ids = 0, names = 0;
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!velmo::poleLinii(line, tag, value))
            continue;
        if (tag == "IDOPCJI") {
            const std::int32_t id = velmo::liczbaPola(value);
            // An id of zero or below is not counted, so a lone "0" leaves ids at 0 and the block
            // is dropped at the end; two positive ids make it 2, with the same result.
            if (id > 0) {
                r->IdOpcji = id;
                ++ids;
            }
        } else if (tag == "NAZWA") {
            const QString name = velmo::tekstPola(value, TRekSzablonOpcji::kPojemnoscNazwy);
            if (!name.isEmpty()) {
                r->Nazwa = name;
                ++names;
            }
        } else if (tag == "OP") {
            // The first ";" ends the key and the rest is the value, so "a;b;c" gives the key "a"
            // and the value "b;c". A key therefore cannot hold a ";" itself.
            const qsizetype sep = value.indexOf(';');
            if (sep < 0)
                continue;
            r->Klucze.append(velmo::fromCp1250(ObslXML::DekodujKonceLinii(value.first(sep))));
            r->Wartosci.append(
                    velmo::fromCp1250(ObslXML::DekodujKonceLinii(value.sliced(sep + 1))));
        }
    }
    if (ids != 1 || names != 1)
        return nullptr;
    return r;
}

bool TOBXML_SzablonyOpcji::Porownaj(const TRekSzablonOpcji &a, const TRekSzablonOpcji &b)
{
    if (a.IdOpcji != b.IdOpcji)
        return a.IdOpcji < b.IdOpcji;
    const QByteArray na = cp(a.Nazwa), nb = cp(b.Nazwa);
    return std::lexicographical_compare(
            na.begin(), na.end(), nb.begin(), nb.end(), [](char x, char y) {
                // Plain char may be signed: byte 0xAF ("Ż" in this code page) would then be -81
                // and sort before "A" at 65. Unsigned it is 175 and follows the ASCII letters.
                return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
            });
}

TRekSzablonOpcji *TOBXML_SzablonyOpcji::Znajdz(std::int32_t id, const QString &nazwa) const
{
    for (const auto &r : Rekordy) {
        if (r->IdOpcji == id && r->Nazwa == nazwa)
            return r.get();
    }
    return nullptr;
}

TRekSzablonOpcji *TOBXML_SzablonyOpcji::Dodaj(std::int32_t id, const QString &nazwa)
{
    auto r = std::make_unique<TRekSzablonOpcji>();
    r->IdOpcji = id;
    r->Nazwa = velmo::cutToCp1250Bytes(nazwa, TRekSzablonOpcji::kPojemnoscNazwy);
    return Dodaj(std::move(r));
}

void TOBXML_SzablonyOpcji::Usun(const TRekSzablonOpcji *r)
{
    const int i = PozycjaRekordu(r);
    if (i >= 0)
        Usun(i);
}

// --- the template values and choice ------------------------------------------------------------

namespace velmo {

OptionTemplates::OptionTemplates() = default;
OptionTemplates::~OptionTemplates() = default;

void OptionTemplates::setChooser(Chooser c)
{
    chooser() = std::move(c);
}

std::optional<QString> OptionTemplates::PokazWybor(std::int32_t id, int tryb)
{
    if (!chooser())
        return std::nullopt;
    return chooser()(*this, id, tryb);
}

int OptionTemplates::indeksKlucza(const QString &klucz) const
{
    if (!Biezacy)
        return -1;
    for (qsizetype i = 0; i < Biezacy->Klucze.size(); ++i) {
        if (Biezacy->Klucze.at(i).compare(klucz, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void OptionTemplates::WyczyscWartosci()
{
    if (!Biezacy)
        return;
    Biezacy->Klucze.clear();
    Biezacy->Wartosci.clear();
}

void OptionTemplates::UstawTekst(const QString &klucz, const QString &tekst)
{
    if (!Biezacy)
        return;
    const int i = indeksKlucza(klucz);
    if (i >= 0) {
        // The value list may be shorter than the key list. For i = 2 and an empty list this adds
        // three texts, so position 2 exists for the assignment.
        while (Biezacy->Wartosci.size() <= i)
            Biezacy->Wartosci.append(QString());
        Biezacy->Wartosci[i] = tekst;
        return;
    }
    // Filled up first, or the new value would land beside an older key.
    while (Biezacy->Wartosci.size() < Biezacy->Klucze.size())
        Biezacy->Wartosci.append(QString());
    Biezacy->Klucze.append(klucz);
    Biezacy->Wartosci.append(tekst);
}

QString OptionTemplates::PobierzTekst(const QString &klucz) const
{
    const int i = indeksKlucza(klucz);
    // An index of 0 or more also proves that Biezacy is set, since indeksKlucza answers -1 without
    // it.
    if (i < 0 || i >= Biezacy->Wartosci.size())
        return {};
    return Biezacy->Wartosci.at(i);
}

void OptionTemplates::UstawLogiczna(const QString &klucz, bool wartosc)
{
    UstawTekst(klucz, wartosc ? QStringLiteral("bTAK") : QStringLiteral("bNIE"));
}

bool OptionTemplates::PobierzLogiczna(const QString &klucz) const
{
    return PobierzTekst(klucz) == QLatin1String("bTAK");
}

void OptionTemplates::UstawTablice(std::span<const std::int32_t> tablica, const QString &prefiks,
                                   int n)
{
    // Both n and the array's length bound the loop: n = 5 on three elements with the prefix "Kol"
    // writes "Kol0" to "Kol2", and a negative n writes nothing.
    for (int i = 0; i < n && i < static_cast<int>(tablica.size()); ++i)
        UstawTekst(prefiks + QString::number(i), QString::number(tablica[static_cast<size_t>(i)]));
}

void OptionTemplates::PobierzTablice(std::span<std::int32_t> tablica, const QString &prefiks,
                                     int n) const
{
    for (int i = 0; i < n && i < static_cast<int>(tablica.size()); ++i) {
        const int k = indeksKlucza(prefiks + QString::number(i));
        if (k < 0)
            continue;
        const QString v = k < Biezacy->Wartosci.size() ? Biezacy->Wartosci.at(k) : QString();
        tablica[static_cast<size_t>(i)] = parseInt32(v).value_or(i);
    }
}

TRekSzablonOpcji *OptionTemplates::wybierz(std::int32_t id, int tryb)
{
    // Set before the choice is shown, because the chooser gets this object and can read both.
    Tryb = tryb;
    IdOpcji = id;
    const std::optional<QString> nazwa = PokazWybor(id, Tryb);
    if (!nazwa)
        return nullptr;
    TRekSzablonOpcji *t = Tabela.Znajdz(id, *nazwa);
    if (t)
        Biezacy = t;
    return t;
}

bool OptionTemplates::WybierzSzablonDoOdczytu(std::int32_t id)
{
    return wybierz(id, 0) != nullptr;
}

bool OptionTemplates::WybierzSzablonDoZapisu(std::int32_t id)
{
    const TRekSzablonOpcji *t = wybierz(id, 1);
    if (!t)
        return false;
    // An empty template has nothing to lose, so no question is asked. The template is already
    // current here, whatever the answer to the question below.
    if (t->Klucze.isEmpty())
        return true;
    return Robocze::Potwierdz(QStringLiteral("Czy napewno chcesz uaktualnić istniejący szablon?"));
}

bool OptionTemplates::ZapiszSzablon()
{
    return Tabela.Zapisz();
}

void OptionTemplates::WczytajTabele()
{
    // Id and name are copied out first, because the pointer cannot be relied on across a reload;
    // the copy finds the record again or leaves Biezacy null.
    std::optional<std::pair<std::int32_t, QString>> biezacy;
    if (Biezacy)
        biezacy = std::make_pair(Biezacy->IdOpcji, Biezacy->Nazwa);
    Biezacy = nullptr;
    Tabela.Wczytaj();
    if (biezacy)
        Biezacy = Tabela.Znajdz(biezacy->first, biezacy->second);
}

void OptionTemplates::ZnajdzLubDodajSzablon(std::int32_t id, const QString &nazwa)
{
    Biezacy = nullptr;
    Tabela.Wczytaj();
    // Cut the same way as Dodaj cuts the stored names; a search with the longer name would miss
    // the record and add it once more.
    const QString name = cutToCp1250Bytes(nazwa, TRekSzablonOpcji::kPojemnoscNazwy);
    Biezacy = Tabela.Znajdz(id, name);
    if (!Biezacy)
        Biezacy = Tabela.Dodaj(id, name);
}

void OptionTemplates::ListaNazwSzablonow(std::int32_t id, QStringList &lista)
{
    WczytajTabele();
    lista.clear();
    for (int i = 0; i < Tabela.Liczba(); ++i) {
        if (Tabela.Rekord(i)->IdOpcji == id)
            lista.append(Tabela.Rekord(i)->Nazwa);
    }
}

bool OptionTemplates::NowySzablon(std::int32_t id, const QString &nazwa)
{
    const QString name = cutToCp1250Bytes(nazwa, TRekSzablonOpcji::kPojemnoscNazwy);
    // Having nothing to add counts as success, and nothing is sorted or written. The table is
    // searched as it stands in memory, without a load.
    if (name.isEmpty() || Tabela.Znajdz(id, name))
        return true;
    Tabela.Dodaj(id, name);
    Tabela.Sortuj();
    return Tabela.Zapisz();
}

bool OptionTemplates::UsunSzablon(std::int32_t id, const QString &nazwa)
{
    TRekSzablonOpcji *t = Tabela.Znajdz(id, nazwa);
    if (!t)
        return false;
    // Cleared before the removal, or later value calls would go through a pointer to a removed
    // record.
    if (Biezacy == t)
        Biezacy = nullptr;
    Tabela.Usun(t);
    Tabela.Sortuj();
    return Tabela.Zapisz();
}

} // namespace velmo
