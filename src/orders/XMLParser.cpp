/*
 * Builds an XML document as a tree of nodes in memory and writes it out as one string. A node owns
 * its children and the parser object owns the root, so the raw pointers handed back are good only
 * while their node stays in the tree. Writing runs depth first from GetXMLText through Zapisz,
 * which escapes text and attribute values on the way out; the stored strings stay unescaped.
 */
#include "orders/XMLParser.h"

namespace {

// Works in one pass over the source characters, so the "&" of a reference it has just written is
// not escaped again.
void dopiszTekstXml(QString &out, const QString &t, bool atrybut)
{
    for (const QChar c : t) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        // Escaping ">" also keeps "]]>" out of plain text, where XML forbids it.
        case u'>':
            out += QLatin1String("&gt;");
            break;
        case u'"':
            if (atrybut)
                out += QLatin1String("&quot;");
            else
                out += c;
            break;
        case u'\r':
            out += QLatin1String("&#13;");
            break; // a bare CR would not survive reading
        case u'\n':
            // A reader turns a raw line feed or tab inside an attribute into a space; a character
            // reference survives.
            if (atrybut)
                out += QLatin1String("&#10;");
            else
                out += c;
            break;
        case u'\t':
            if (atrybut)
                out += QLatin1String("&#9;");
            else
                out += c;
            break;
        default:
            out += c;
        }
    }
}

} // namespace

TXMLElement::TXMLElement(Rodzaj rodzaj, QString nazwaLubTekst)
    : m_rodzaj(rodzaj)
    , m_tekst(std::move(nazwaLubTekst))
{}

void TXMLElement::UstawAtrybut(const QString &nazwa, const QString &wartosc)
{
    // Setting a name again replaces the value in its old place, so names stay unique and keep
    // their written order.
    for (auto &a : m_atrybuty)
        if (a.first == nazwa) {
            a.second = wartosc;
            return;
        }
    m_atrybuty.emplace_back(nazwa, wartosc);
}

QString TXMLElement::Atrybut(const QString &nazwa) const
{
    for (const auto &a : m_atrybuty)
        if (a.first == nazwa)
            return a.second;
    return {};
}

TXMLElement *TXMLElement::Dolacz(std::unique_ptr<TXMLElement> dziecko)
{
    m_dzieci.push_back(std::move(dziecko));
    // Later growth of the vector moves the unique_ptrs, not the nodes, so this pointer stays
    // valid.
    return m_dzieci.back().get();
}

TXMLElement *TXMLElement::Dziecko(const QString &nazwa) const
{
    // m_tekst is a name only in elements; without the kind test a text node reading the same would
    // match.
    for (const auto &d : m_dzieci)
        if (d->m_rodzaj == Rodzaj::Element && d->m_tekst == nazwa)
            return d.get();
    return nullptr;
}

TXMLElement *TXMLElement::PierwszeDziecko() const
{
    return m_dzieci.empty() ? nullptr : m_dzieci.front().get();
}

void TXMLElement::Zapisz(QString &out) const
{
    switch (m_rodzaj) {
    case Rodzaj::Tekst:
        dopiszTekstXml(out, m_tekst, false);
        return;
    case Rodzaj::CData: {
        // "]]>" cannot stand inside one section: split it over two
        QString t = m_tekst;
        // For "a]]>b" the first section ends after "a]]" and the second begins with ">b".
        t.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
        out += QLatin1String("<![CDATA[") + t + QLatin1String("]]>");
        return;
    }
    case Rodzaj::Element:
        break;
    }
    out += u'<' + m_tekst;
    for (const auto &a : m_atrybuty) {
        out += u' ' + a.first + QLatin1String("=\"");
        dopiszTekstXml(out, a.second, true);
        out += u'"';
    }
    if (m_dzieci.empty()) {
        out += QLatin1String("/>");
        return;
    }
    out += u'>';
    for (const auto &d : m_dzieci)
        d->Zapisz(out);
    out += QLatin1String("</") + m_tekst + u'>';
}

TXMLElement *TOXMLParser::AddChild(TXMLElement *parent, const QString &name, const QString &text)
{
    auto e = CreateElement(name, text);
    if (!parent) {
        // A second call without a parent destroys the previous tree, and pointers into it dangle.
        m_korzen = std::move(e);
        return m_korzen.get();
    }
    return parent->Dolacz(std::move(e));
}

std::unique_ptr<TXMLElement> TOXMLParser::CreateElement(const QString &name, const QString &text)
{
    auto e = std::make_unique<TXMLElement>(TXMLElement::Rodzaj::Element, name);
    // An empty text adds no node, so the element is written in the short "/>" form.
    if (!text.isEmpty())
        e->Dolacz(std::make_unique<TXMLElement>(TXMLElement::Rodzaj::Tekst, text));
    return e;
}

TXMLElement *TOXMLParser::AddCData(TXMLElement *parent, const QString &text)
{
    // Unlike AddChild, this needs a parent: the pointer is used unchecked.
    return parent->Dolacz(std::make_unique<TXMLElement>(TXMLElement::Rodzaj::CData, text));
}

QString TOXMLParser::GetXMLText() const
{
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
    if (m_korzen)
        m_korzen->Zapisz(out);
    return out;
}

bool TOXMLParser::PoprawnaNazwa(const QString &name)
{
    if (name.isEmpty())
        return false;
    const QChar c0 = name.front();
    if (!c0.isLetter() && c0 != u'_')
        return false;
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != u'.' && c != u'-' && c != u'_')
            return false;
    return true;
}
