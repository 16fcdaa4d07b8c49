#pragma once
// A pass over the bytes of one preview document, for the fast reading of a refresh's thousands of
// documents: elements, attributes and texts are views into the document, nothing is decoded or
// copied until a reader keeps a value. It reads what the fleet server writes (the XML declaration
// of UTF-8, elements, attributes in either quote, self-closing tags, the five predefined entities
// and character references, CDATA sections, comments, whitespace, UTF-8 text) and answers
// "not handled" for anything else: a DOCTYPE, another processing instruction, an unknown entity,
// another encoding, a namespace prefix, broken nesting, bytes that are not UTF-8, a character XML
// does not allow. The caller then reads that document with QXmlStreamReader, so the scanner only
// ever accepts documents that reader reads without an error, and reports their nodes as it does:
// a text node is a run of character data up to the next markup (entities and references inside
// it, comments splitting it) or one CDATA section; line ends in text become LF; tabs and line
// ends in attribute values become spaces.

#include <QByteArray>
#include <QByteArrayView>
#include <QVarLengthArray>

namespace NW_ZleceniaPodglad {

class PodgladDokumentSkaner
{
public:
    enum Wezel {
        Poczatek,       // an element starts: nazwa(), atrybut(); a self-closing one then ends
        Koniec,         // an element ends: nazwa(); after the document element's end, no more
        Tekst,          // a text node: surowy(), zwykly(), rodzaj()
        Nieobslugiwany, // a document the scanner does not read, or no document
    };
    // How a piece of the document becomes text.
    enum Rodzaj { wTekscie, wCData, wAtrybucie };
    struct Atrybut
    {
        QByteArrayView nazwa;
        QByteArrayView surowy; // between the quotes
        bool zwykly = true;    // the bytes are the value (nothing to resolve or normalise)
    };

    // The bytes must outlive the scanner and the views it gives.
    explicit PodgladDokumentSkaner(QByteArrayView xml);

    Wezel nastepny();

    QByteArrayView nazwa() const { return m_nazwa; }
    // The attribute of the element just started; nullptr when it has none of that name.
    const Atrybut *atrybut(QByteArrayView nazwa) const;
    QByteArrayView surowy() const { return m_surowy; }
    bool zwykly() const { return m_zwykly; }
    Rodzaj rodzaj() const { return m_cdata ? wCData : wTekscie; }

    // Appends the text a piece (of a node or an attribute value the scanner passed) stands for,
    // as UTF-8: entities and references resolved, line ends and whitespace as the reader gives.
    static void DodajTekst(QByteArrayView surowy, Rodzaj rodzaj, QByteArray &cel);

private:
    Wezel nie();
    bool prolog();
    bool deklaracja();
    bool komentarz();
    bool znacznikPoczatku();
    bool znacznikKonca();
    bool tekst();
    bool cdata();
    bool wartoscAtrybutu(char cudzyslow, Atrybut &a);
    bool reszta();

    const char *m_p;
    const char *m_e;
    enum Stan { sProlog, sTresc, sKoniec } m_stan = sProlog;
    bool m_zamknijPusty = false; // the element just started was self-closing
    QVarLengthArray<QByteArrayView, 16> m_otwarte;
    static constexpr int kMaksAtrybutow = 16; // an element with more is not handled
    Atrybut m_atrybuty[kMaksAtrybutow];
    int m_liczbaAtrybutow = 0;
    QByteArrayView m_nazwa, m_surowy;
    bool m_zwykly = true, m_cdata = false;
};

} // namespace NW_ZleceniaPodglad
