// Whether an XML part is well-formed, as an XML parser reads it.
#pragma once

#include <QByteArray>
#include <QXmlStreamReader>
#include <string>

namespace tallyforge::testing {

// Empty when `xml` is a well-formed document; otherwise the parser's complaint and where.
inline std::string xml_problem(const std::string& xml) {
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd()) reader.readNext();
    if (!reader.hasError()) return {};
    return reader.errorString().toStdString() + " at line " + std::to_string(reader.lineNumber()) +
           ", column " + std::to_string(reader.columnNumber());
}

}  // namespace tallyforge::testing
