#pragma once

#include <QString>

#include <memory>
#include <utility>
#include <vector>

// A small XML document builder for the documents an order produces: elements with attributes in
// the order they were set, text and CDATA children, serialised as UTF-8 text with its
// declaration and no indentation.
class TXMLElement
{
public:
    enum class Rodzaj { Element, Tekst, CData };

    explicit TXMLElement(Rodzaj rodzaj, QString nazwaLubTekst);

    Rodzaj rodzaj() const { return m_rodzaj; }
    const QString &nazwa() const { return m_tekst; }
    // The text of a text or CDATA node.
    const QString &tekst() const { return m_tekst; }
    void UstawTekst(const QString &t) { m_tekst = t; }

    void UstawAtrybut(const QString &nazwa, const QString &wartosc);
    QString Atrybut(const QString &nazwa) const;
    TXMLElement *Dolacz(std::unique_ptr<TXMLElement> dziecko);
    // The first child element of that name, nullptr without one.
    TXMLElement *Dziecko(const QString &nazwa) const;
    TXMLElement *PierwszeDziecko() const;
    int LiczbaDzieci() const { return int(m_dzieci.size()); }

    void Zapisz(QString &out) const;

private:
    Rodzaj m_rodzaj;
    QString m_tekst;
    std::vector<std::pair<QString, QString>> m_atrybuty;
    std::vector<std::unique_ptr<TXMLElement>> m_dzieci;
};

class TOXMLParser
{
public:
    // With no parent the element becomes the document element; a text, when given, its content.
    TXMLElement *AddChild(TXMLElement *parent, const QString &name, const QString &text = {});
    std::unique_ptr<TXMLElement> CreateElement(const QString &name, const QString &text = {});
    TXMLElement *AddCData(TXMLElement *parent, const QString &text);
    TXMLElement *DocumentElement() const { return m_korzen.get(); }
    // The declaration and the document; an empty document gives the declaration only.
    QString GetXMLText() const;

    // A name an element may have: a letter or "_" first, then letters, digits, ".", "-", "_".
    static bool PoprawnaNazwa(const QString &name);

private:
    std::unique_ptr<TXMLElement> m_korzen;
};
