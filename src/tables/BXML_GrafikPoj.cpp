/*
 * Stores the dated service entries of vehicles, converts them to and from tagged lines and
 * exchanges them with the server. The description needs the most care: its line breaks are encoded
 * as two-byte pairs, the encoded bytes are cut without splitting a pair and spread over several
 * lines, and on reading they are joined first and decoded last. The remaining fields are read
 * through small tables that tie a tag to a member. A separate function turns the cost as typed
 * into hundredths for adding up.
 */
#include "tables/BXML_GrafikPoj.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeLiczby.h"
#include "tables/ZnanePojazdy.h"

#include <tuple>

using namespace velmo;

namespace {

// The length of `text` cut to at most `limit` bytes without splitting an escape pair "&!" or
// "&@": the pairs are read left to right, as the decoding reads them.
qsizetype ciecieBezPary(QByteArrayView text, qsizetype limit)
{
    if (text.size() <= limit)
        return text.size();
    // The walk starts at the front because a byte near the limit does not show by itself whether
    // it belongs to a pair.
    qsizetype i = 0;
    while (i < limit) {
        // The size test comes before the look at the next byte, so an "&" that ends the text is
        // read as a single character and nothing past the end is touched.
        const bool para = text[i] == '&' && i + 1 < text.size()
                          && (text[i + 1] == '!' || text[i + 1] == '@');
        // A pair whose second byte falls beyond the limit is left out whole: "abc&!x" with a limit
        // of 4 is cut to 3 bytes, whereas "ab&!x" keeps all 4, since its pair ends exactly at the
        // limit.
        if (para && i + 1 >= limit)
            return i;
        i += para ? 2 : 1;
    }
    return limit;
}

} // namespace

TOBXML_GrafikPoj::TOBXML_GrafikPoj(QObject *parent, const QString &folder)
    : SyncedTable(parent)
{
    DataModuleCreate();
    ustawZKatalogu("TOBXML_GrafikPoj", folder);
    FunkcjaPorownania = &Porownaj;
}

bool TOBXML_GrafikPoj::Porownaj(const TRekBXML_GrafikPoj &a, const TRekBXML_GrafikPoj &b)
{
    // Entries of one vehicle lie together, ordered by time.
    return std::tie(a.SN, a.DATA) < std::tie(b.SN, b.DATA);
}

void TOBXML_GrafikPoj::InicjujRekord(TRekBXML_GrafikPoj &r) const
{
    // Clears everything first, so the currency and the change time must be set after it.
    r = TRekBXML_GrafikPoj{};
    r.S_KT = QStringLiteral("PLN");
    r.XMODDATA = CzasZmiany();
}

std::unique_ptr<TRekBXML_GrafikPoj> TOBXML_GrafikPoj::NowyRekord() const
{
    auto r = std::make_unique<TRekBXML_GrafikPoj>();
    InicjujRekord(*r);
    return r;
}

std::int32_t TOBXML_GrafikPoj::KosztWSetnych(const QString &koszt)
{
    QByteArray liczba;
    bool separator = false;
    // For "12,50 zł" the text left is "12,50", which gives 1250. A minus sign is dropped like any
    // other character, so "-5" counts as 500.
    for (const QChar c : koszt) {
        if (c >= u'0' && c <= u'9') {
            liczba.append(char(c.unicode()));
        } else if ((c == u',' || c == u'.') && !separator) {
            liczba.append(char(c.unicode()));
            separator = true;
        }
    }
    // A half goes to the even neighbour: "0,125" is 12.5 hundredths and becomes 12.
    return velmo::roundHalfEvenToInt(Robocze::TekstNaLiczbeDef(liczba, 0) * 100);
}

QByteArray TOBXML_GrafikPoj::OpisDoZapisu(const QString &opis)
{
    // Encoding comes before the cut because the limit applies to the stored bytes, and an encoded
    // line break may take more room than it did in the text.
    QByteArray encoded = ObslXML::KodujKonceLinii(toCp1250(opis));
    encoded.truncate(ciecieBezPary(encoded, kOpisZapisany));
    return encoded;
}

void TOBXML_GrafikPoj::zapiszRekord(const TRekBXML_GrafikPoj &r, TekstRekordu &out,
                                    CelTekstu) const
{
    out.otwarcie(Znacznik);
    zapiszNaglowek(out, r);
    // the description in pieces S_AK0..S_AK3 of 64 encoded bytes (the pieces are joined again on
    // reading, so a pair split between two pieces is whole once read)
    QList<QByteArray> pieces;
    // At most 256 / 64 = 4 pieces can result, which matches the limit OpisDoZapisu has already
    // applied, so the splitting loses nothing.
    ObslXML::PodzielNaCzesci(OpisDoZapisu(r.S_AK), kCzesc, kOpisZapisany / kCzesc, pieces);
    // The pieces are already encoded bytes, so they go out through `surowa` and not through
    // `tekst` like the ordinary texts.
    for (int i = 0; i < pieces.size(); ++i)
        out.surowa(QByteArray("S_AK" + QByteArray::number(i)), pieces[i]);
    out.liczba("I_LK", r.I_LK);
    out.liczba("I_SW", r.I_SW);
    out.tekst("S_ML", r.S_ML, kEmail);
    out.tekst("S_ST", r.S_ST, kTelefon);
    out.tekst("S_IF", r.S_IF, kInformacja);
    out.tekst("S_KU", r.S_KU, kKoszt);
    out.tekst("S_KT", r.S_KT, kWaluta);
    out.liczba("I_PT", r.I_PT);
    out.liczba("I_PL", r.I_PL);
    out.liczba("I_DS", r.I_DS);
    out.liczba("I_DM", r.I_DM);
    out.liczba("I_CT", r.I_CT);
    out.liczba("I_MTH", r.I_MTH);
    out.liczba("I_PM", r.I_PM);
    out.liczba("I_PC", r.I_PC);
    out.tekst("S_ET", r.S_ET, kEtykieta);
    out.liczba("I_GC", r.I_GC);
    out.zamkniecie(Znacznik);
}

std::unique_ptr<TRekBXML_GrafikPoj> TOBXML_GrafikPoj::czytajRekord(LinieBloku block) const
{
    auto r = NowyRekord();
    PolaWymagane c(kPolaSnData);
    QByteArray opis;
    QByteArrayView tag, value;
    for (QByteArrayView line : block) {
        if (!poleLinii(line, tag, value))
            continue;
        if (czytajPoleNaglowkaSnData(*r, tag, value, c))
            continue;
        if (tag.startsWith("S_AK")) {
            // every S_AK... line joined in the order of the lines, kept to the capacity
            opis.append(value);
            // While the joined bytes fit, the full length is kept, so an "&" that ends one piece
            // waits for the "!" that opens the next.
            opis.truncate(ciecieBezPary(opis, kOpis));
            continue;
        }
        // Each row ties a tag to the member it fills. A new integer field needs a row here and a
        // line in zapiszRekord, or it would be written and never read back, or the reverse.
        static constexpr std::pair<const char *, std::int32_t TRekBXML_GrafikPoj::*> liczby[] = {
                {"I_LK", &TRekBXML_GrafikPoj::I_LK},   {"I_SW", &TRekBXML_GrafikPoj::I_SW},
                {"I_PT", &TRekBXML_GrafikPoj::I_PT},   {"I_PL", &TRekBXML_GrafikPoj::I_PL},
                {"I_DS", &TRekBXML_GrafikPoj::I_DS},   {"I_DM", &TRekBXML_GrafikPoj::I_DM},
                {"I_MTH", &TRekBXML_GrafikPoj::I_MTH}, {"I_PM", &TRekBXML_GrafikPoj::I_PM},
                {"I_PC", &TRekBXML_GrafikPoj::I_PC},   {"I_GC", &TRekBXML_GrafikPoj::I_GC},
        };
        // The third value is the capacity to which the text is cut, the same constant that
        // zapiszRekord uses for the field.
        static constexpr std::tuple<const char *, QString TRekBXML_GrafikPoj::*, int> teksty[] = {
                {"S_ML", &TRekBXML_GrafikPoj::S_ML, kEmail},
                {"S_ST", &TRekBXML_GrafikPoj::S_ST, kTelefon},
                {"S_IF", &TRekBXML_GrafikPoj::S_IF, kInformacja},
                {"S_KU", &TRekBXML_GrafikPoj::S_KU, kKoszt},
                {"S_KT", &TRekBXML_GrafikPoj::S_KT, kWaluta},
                {"S_ET", &TRekBXML_GrafikPoj::S_ET, kEtykieta},
        };
        // Kept out of the table because an unreadable value has its own substitute here, 30. A
        // block with no such line at all keeps the 0 of a new entry.
        if (tag == "I_CT") {
            r->I_CT = liczbaPola(value, kCzasNieczytelny);
            continue;
        }
        // The `break` below leaves only the inner loop, so the flag is needed to go on to the next
        // line of the block.
        bool znany = false;
        for (const auto &[nazwa, pole] : liczby)
            if (tag == nazwa) {
                (*r).*pole = liczbaPola(value);
                znany = true;
                break;
            }
        if (znany)
            continue;
        // A tag found in neither table falls through without effect, so unknown lines do not spoil
        // the entry.
        for (const auto &[nazwa, pole, pojemnosc] : teksty)
            if (tag == nazwa) {
                (*r).*pole = tekstPola(value, pojemnosc);
                break;
            }
    }
    // one positive SN line and one DATA line
    if (!c.komplet())
        return nullptr;
    // Decoded only now, because a pair may have been split between two lines and is whole only
    // after the joining.
    r->S_AK = tekstKodowanyPola(opis, kOpis);
    return r;
}

int TOBXML_GrafikPoj::WyslijNaSerwer(const std::vector<TRekBXML_GrafikPoj *> *lista)
{
    // Only this option departs from the defaults, and the object is new at each call.
    Eksport o;
    o.tylkoZmienione = true;
    return eksportuj(lista, o);
}

int TOBXML_GrafikPoj::PobierzZmianyZSerwera(const QString &sn, TDateTime od, TDateTime do_)
{
    // the local entry is found by its server identifier only; the two choices of ExpImpXML.cfg
    // decide which side wins
    Import o;
    o.regula = RegulaImportu::WgOpcji;
    o.przyjmij = &znanyPojazd<TRekBXML_GrafikPoj>;
    return importuj(sn, od, do_, o);
}

int TOBXML_GrafikPoj::OdswiezRekordZSerwera(TRekBXML_GrafikPoj &r)
{
    return odswiez(r, {});
}

int TOBXML_GrafikPoj::UsunNaSerwerze(const std::vector<TRekBXML_GrafikPoj *> &lista)
{
    return usunNaSerwerze(lista);
}
