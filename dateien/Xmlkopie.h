#pragma once

// A part of a workbook written again as it was read, token by token, with
// changes here and there: element names keep their prefixes, namespace
// declarations and attributes stand as they did, so that what is passed
// through reads as before.

#include "register/Versuch.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <string_view>

// Writes the token the reader stands on as it was.
void Token_Kopieren(const QXmlStreamReader& xml, QXmlStreamWriter& aus);
// The start element the reader stands on, with `attribute` for its own.
void Anfang_Kopieren(const QXmlStreamReader& xml, const QXmlStreamAttributes& attribute, QXmlStreamWriter& aus);
// "x:" for an element named "x:sheet", nothing for "sheet": what the
// elements a change adds beside it are named with.
QString Praefix(QStringView name);

// Asked for each token; true where it has written the token otherwise or
// left it out (skipping an element whole), false to have it copied after
// what it may have written before it.
using Aenderung = std::function<bool(QXmlStreamReader& xml, QXmlStreamWriter& aus)>;

// `alt` written again with `aenderung`. Fails where it is no valid XML; the
// message names it as `teil`.
Versuch<QByteArray> Umschreiben(const QByteArray& alt, std::string_view teil, const Aenderung& aenderung);
