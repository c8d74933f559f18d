#!/usr/bin/env python3
"""Turns the entity field lists (*.kinds) into C++ sources.

Each kind becomes one header and one source holding the entity, its QML proxy
R<Kind>Proxy and its list model <Kind>ProxyListModel; each enumeration holder
becomes one header; the registration table becomes entity_registration.cpp.
Files are rewritten only when their text changes, so a build after an edit of
one kind recompiles that kind alone.

Field list syntax (one declaration per line, '#' starts a comment):

  enum <Holder>                      an enumeration holder; its values follow
    <NAME> <number>
    others <PREFIX> <from>-<to> [except=<a>-<b>,<c>...]
                                     every code of the range that no line
                                     names and no exception skips, as
                                     <PREFIX><code>; the values are declared
                                     in ascending order of their codes

  kind <Name>                        an entity kind; its fields follow in
    register proxy|entity <order>    declaration order, grouped values, then
                                     (both lines when the entity and its
                                     proxy register)
    include <header>                 children, then lists
    hook "<member declaration>"      a member written by hand (public)
    listmodel <header>               its list model is written by hand in
                                     <header>, which includes the kind's
    value <name> <C++ type> [init=] [reset=|reset=keep] [unbound=]
          [notify=] [proxy=no] [writable] [secret] [expose=<type> read=hook]
    child <name> <Kind>
    list <name> <Kind> [notify=]

                                     generated header; none is generated

A kind registers its proxy, its entity or both, each at its own order. A
registered class is marked QML_ELEMENT (an entity also QML_UNCREATABLE), so
QML and its tools know it by its class name; the registration table registers
the marked classes in its order. Every other class is marked QML_ANONYMOUS:
QML's tools know it as a type of values, and nothing registers it.

Defaults: init is 0, false, an empty text or list, or a null QUuid; reset
follows init except for enumerations, which keep their value; an unbound
proxy answers init. A secret value is not mirrored by the proxy, its change
signal carries no value and it is wiped before it is replaced or cleared.
A value with read=hook has its READ accessor written by hand, returning the
expose type; the stored value stays reachable as <name>Value().
"""

import argparse
import os
import re
import shlex
import sys

NAMESPACE = "tavro_desktopclient"


class Fault(Exception):
    pass


def snake(name):
    s = re.sub(r"([A-Z]+)([A-Z][a-z])", r"\1_\2", name)
    s = re.sub(r"([a-z0-9])([A-Z])", r"\1_\2", s)
    return s.lower()


def upper_first(name):
    return name[0].upper() + name[1:]


class Enum:
    def __init__(self, name, where):
        self.name = name
        self.where = where
        self.values = []
        self.others = None  # (prefix, first, last, skipped codes)

    def complete(self):
        """The named values and the rule's, in ascending order of their codes."""
        if self.others:
            prefix, first, last, skipped = self.others
            named = {v for _, v in self.values}
            self.values += [(prefix + str(c), c) for c in range(first, last + 1) if c not in named | skipped]
            self.values.sort(key=lambda item: item[1])


class Field:
    def __init__(self, group, name, ctype, options, where):
        self.group = group
        self.name = name
        self.ctype = ctype
        self.options = options
        self.where = where

    @property
    def is_enum(self):
        return self.group == "value" and self.ctype.endswith("::Type")

    @property
    def secret(self):
        return "secret" in self.options

    @property
    def mirrored(self):
        return self.options.get("proxy", "yes") != "no" and not self.secret

    @property
    def writable(self):
        return "writable" in self.options

    @property
    def hooked(self):
        return self.options.get("read") == "hook"

    @property
    def exposed(self):
        return self.options.get("expose", self.ctype)

    @property
    def property_type(self):
        return qualified(self.exposed)

    def literal(self, text):
        if text is None:
            return None
        if self.is_enum and re.fullmatch(r"[A-Z_][A-Z0-9_]*", text):
            return self.ctype[: -len("Type")] + text
        if self.ctype == "QString":
            return 'QStringLiteral("%s")' % text if text else "QString()"
        return text

    @property
    def init(self):
        given = self.literal(self.options.get("init"))
        if given is not None:
            return given
        if self.ctype == "bool":
            return "false"
        if self.ctype in ("int", "quint32", "quint64", "qint64", "uint"):
            return "0"
        if self.is_enum:
            return "static_cast<%s>(0)" % self.ctype
        return "%s()" % self.ctype

    @property
    def keeps_on_reset(self):
        return self.options.get("reset") == "keep" or (self.is_enum and "reset" not in self.options)

    @property
    def reset_value(self):
        given = self.options.get("reset")
        return self.literal(given) if given not in (None, "keep") else self.init

    @property
    def unbound(self):
        given = self.literal(self.options.get("unbound"))
        return given if given is not None else self.init

    @property
    def notify(self):
        default = self.name + "Changed"
        if self.group == "list":
            default = (self.name[:-1] if self.name.endswith("s") else self.name) + "Changed"
        return self.options.get("notify", default)

    def param(self, ctype=None):
        ctype = ctype or self.ctype
        if ctype in ("bool", "int", "uint", "quint32", "quint64", "qint64") or ctype.endswith("::Type"):
            return ctype
        return "const %s&" % ctype


class Kind:
    def __init__(self, name, where):
        self.name = name
        self.where = where
        self.registrations = []
        self.includes = []
        self.hooks = []
        self.fields = []
        self.list_model_header = None

    def group(self, group):
        return [f for f in self.fields if f.group == group]

    @property
    def file_stem(self):
        return snake(self.name)


def parse(paths):
    enums, kinds = [], []
    current = None
    for path in paths:
        with open(path, encoding="utf-8") as handle:
            for number, raw in enumerate(handle, 1):
                line = raw.split("#", 1)[0].strip()
                if not line:
                    continue
                where = "%s:%d" % (path, number)
                words = shlex.split(line)
                head = words[0]
                if head == "enum":
                    current = Enum(words[1], where)
                    enums.append(current)
                elif head == "kind":
                    current = Kind(words[1], where)
                    kinds.append(current)
                elif isinstance(current, Enum) and head == "others":
                    current.others = parse_others(words, where)
                elif isinstance(current, Enum):
                    if len(words) != 2 or not re.fullmatch(r"-?\d+", words[1]):
                        raise Fault("%s: expected '<NAME> <number>'" % where)
                    current.values.append((words[0], int(words[1])))
                elif isinstance(current, Kind):
                    parse_kind_line(current, words, where)
                else:
                    raise Fault("%s: declaration outside a kind or enum" % where)
    for enum in enums:
        enum.complete()
    check(enums, kinds)
    return enums, kinds


def parse_range(text, where):
    match = re.fullmatch(r"(\d+)(?:-(\d+))?", text)
    if not match:
        raise Fault("%s: expected a code or '<a>-<b>', not '%s'" % (where, text))
    first = int(match.group(1))
    return first, int(match.group(2) or first)


def parse_others(words, where):
    if len(words) not in (3, 4) or (len(words) == 4 and not words[3].startswith("except=")):
        raise Fault("%s: expected 'others <PREFIX> <from>-<to> [except=<codes>]'" % where)
    first, last = parse_range(words[2], where)
    skipped = set()
    if len(words) == 4:
        for part in words[3][len("except="):].split(","):
            a, b = parse_range(part, where)
            skipped.update(range(a, b + 1))
    return words[1], first, last, skipped


GROUP_ORDER = {"value": 0, "child": 1, "list": 2}


def parse_kind_line(kind, words, where):
    head = words[0]
    if head == "register":
        if len(words) != 3 or words[1] not in ("proxy", "entity"):
            raise Fault("%s: expected 'register proxy|entity <order>'" % where)
        kind.registrations.append((words[1], int(words[2])))
    elif head == "include":
        kind.includes.append(words[1])
    elif head == "listmodel":
        if len(words) != 2:
            raise Fault("%s: expected 'listmodel <header>'" % where)
        kind.list_model_header = words[1]
    elif head == "hook":
        if len(words) != 2:
            raise Fault("%s: expected 'hook \"<member declaration>\"'" % where)
        kind.hooks.append(words[1])
    elif head in GROUP_ORDER:
        if len(words) < 3:
            raise Fault("%s: expected '%s <name> <type>'" % (where, head))
        options = {}
        for word in words[3:]:
            key, _, value = word.partition("=")
            options[key] = value if _ else True
        field = Field(head, words[1], words[2], options, where)
        if kind.fields and GROUP_ORDER[kind.fields[-1].group] > GROUP_ORDER[head]:
            raise Fault("%s: values, then children, then lists" % where)
        kind.fields.append(field)
    else:
        raise Fault("%s: unknown declaration '%s'" % (where, head))


def check(enums, kinds):
    names = {}
    for item in enums + kinds:
        if item.name in names:
            raise Fault("%s: %s declared again (first at %s)" % (item.where, item.name, names[item.name]))
        names[item.name] = item.where
    orders = {}
    kind_names = {k.name for k in kinds}
    for kind in kinds:
        seen = set()
        for field in kind.fields:
            if field.name in seen:
                raise Fault("%s: field %s repeated" % (field.where, field.name))
            seen.add(field.name)
            if field.group in ("child", "list") and field.ctype not in kind_names:
                raise Fault("%s: %s is no kind" % (field.where, field.ctype))
            if field.group == "child" and field.ctype == kind.name:
                raise Fault("%s: a kind cannot hold itself as a child" % field.where)
            if field.is_enum and field.ctype[: -len("::Type")] not in names:
                raise Fault("%s: no enumeration holder %s" % (field.where, field.ctype))
            if field.hooked and "expose" not in field.options:
                raise Fault("%s: a hooked accessor names its expose type" % field.where)
        if len({how for how, _ in kind.registrations}) < len(kind.registrations):
            raise Fault("%s: %s registers its entity or its proxy twice" % (kind.where, kind.name))
        for _, order in kind.registrations:
            if order in orders:
                raise Fault("%s: registration order %d taken by %s" % (kind.where, order, orders[order]))
            orders[order] = kind.name


PREFIX = ""
# Kinds by name, for the headers that other kinds' fields include.
KINDS = {}


def qualified(ctype):
    """The type as QML's tools find it: a class or enumeration of ours (a
    capital first letter, not Qt's) by its name with the namespace."""
    if re.match(r"[A-Z]", ctype) and not ctype.startswith("Q"):
        return "%s::%s" % (NAMESPACE, ctype)
    return ctype


def header_of(name):
    return PREFIX + snake(name) + ".h"


# ---------------------------------------------------------------- enumerations


def enum_header(enum):
    values = ",\n".join("        %s = %d" % (n, v) for n, v in enum.values)
    return """// Generated from the entity field lists; edit those, not this file.
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace %(ns)s {

// A holder of numbers that travel as they come: the type is int wide, so a
// value outside the names below is stored unchanged.
class %(name)s
{
    Q_GADGET
    QML_ANONYMOUS

public:
    enum Type : int
    {
%(values)s
    };
    Q_ENUM(Type)
};

} // namespace %(ns)s
""" % {"ns": NAMESPACE, "name": enum.name, "values": values}


# ---------------------------------------------------------------- kinds


def kind_header(kind, enums_by_name):
    values, children, lists = kind.group("value"), kind.group("child"), kind.group("list")
    includes = ['"desktop/models/entity_list_model.h"', '"desktop/models/entity_proxy_relay.h"',
                '"desktop/models/entity_reference.h"',
                '"framework/application/qml_entity_proxy.h"', '"framework/model/entity.h"',
                "<QPointer>", "<QSharedPointer>", "<QString>", "<QUuid>", "<cstddef>"]
    for field in values:
        if field.is_enum:
            includes.append('"%s"' % header_of(field.ctype[: -len("::Type")]))
        if field.ctype.startswith("QList") or field.exposed.startswith("QVariant"):
            includes += ["<QList>", "<QVariant>"]
        if field.secret:
            includes.append('"desktop/models/secret_text.h"')
    for field in children:
        if field.ctype != kind.name:
            includes.append('"%s"' % header_of(field.ctype))
    for field in lists:
        hand = KINDS[field.ctype].list_model_header if field.ctype in KINDS else None
        if hand:
            includes.append('"%s"' % hand)
        elif field.ctype != kind.name:
            includes.append('"%s"' % header_of(field.ctype))
    includes += ['"%s"' % i if not i.startswith("<") else i for i in kind.includes]
    registered = {how for how, _ in kind.registrations}
    includes.append("<QtQml/qqmlregistration.h>")
    seen, include_lines = set(), []
    for inc in includes:
        if inc not in seen:
            seen.add(inc)
            include_lines.append("#include %s" % inc)

    n = kind.name
    out = ["// Generated from the entity field lists; edit those, not this file.", "#pragma once", ""]
    out += include_lines + ["", "namespace %s {" % NAMESPACE, ""]
    out.append("class %sProxyListModel;" % n)
    out.append("")
    # Entity.
    out += [
        "// Entity kind %s: changed through its setters by handlers, shown to QML" % n,
        "// through R%sProxy. Main thread only, like every entity." % n,
        "class %s : public dravikclient::Entity" % n,
        "{",
        "    Q_OBJECT",
    ]
    if "entity" in registered:
        out += ["    QML_ELEMENT",
                '    QML_UNCREATABLE("%s is an entity: QML shows it through a proxy")' % n]
    else:
        out.append("    QML_ANONYMOUS")
    for f in values:
        write = " WRITE set%s" % upper_first(f.name) if f.writable else ""
        out.append("    Q_PROPERTY(%s %s READ %s%s NOTIFY %sChanged)" % (f.property_type, f.name, f.name, write, f.name))
    for f in children:
        out.append("    Q_PROPERTY(%s* %s READ %s NOTIFY %sChanged)" % (qualified(f.ctype), f.name, f.name, f.name))
    for f in lists:
        out.append("    Q_PROPERTY(%sProxyListModel* %s READ %s CONSTANT)" % (qualified(f.ctype), f.name, f.name))
    out += ["", "public:", "    %s(const QUuid& id, QObject* parent);" % n, "    ~%s() override;" % n, ""]
    out += ["    static QSharedPointer<%s> create();" % n,
            "    static QSharedPointer<%s> create(const QUuid& id);" % n, "",
            "    // Each kind keeps its objects in slots of its own (entity_slot_pool.h).",
            "    static void* operator new(std::size_t size);",
            "    static void operator delete(void* entity, std::size_t size) noexcept;",
            "    // Placement stays as it is (QSharedPointer::create and QML construct in place).",
            "    static void* operator new(std::size_t, void* place) noexcept { return place; }",
            "    static void operator delete(void*, void*) noexcept {}", ""]
    for f in values:
        if f.hooked:
            out.append("    %s %s() const; // written by hand" % (f.exposed, f.name))
            out.append("    %s %sValue() const { return m_%s; }" % (f.ctype, f.name, f.name))
        else:
            out.append("    %s %s() const { return m_%s; }" % (f.ctype, f.name, f.name))
        out.append("    void set%s(%s %s);" % (upper_first(f.name), f.param(), f.name))
    for f in children:
        out += [
            "    %s* %s() const { return m_%s.get(); }" % (f.ctype, f.name, f.name),
            "    QSharedPointer<%s> %sShared() const { return m_%s.shared(); }" % (f.ctype, f.name, f.name),
            "    QUuid %sId() const { return m_%s.id(); }" % (f.name, f.name),
            "    void set%s(const QSharedPointer<%s>& %s);" % (upper_first(f.name), f.ctype, f.name),
        ]
    for f in lists:
        out.append("    %sProxyListModel* %s() const { return m_%s; }" % (f.ctype, f.name, f.name))
    for hook in kind.hooks:
        out.append("    %s // written by hand" % hook)
    out += ["", "    virtual void reset();", "", "signals:"]
    for f in values:
        if f.secret:
            out.append("    void %sChanged();" % f.name)
        else:
            out.append("    void %sChanged(%s %s);" % (f.name, f.param(), f.name))
    for f in children:
        out.append("    void %sChanged();" % f.name)
    out += ["    void serverValueDelayTimeout();", "", "private:"]
    for f in values:
        out.append("    %s m_%s;" % (f.ctype, f.name))
    for f in children:
        out.append("    EntityReference<%s> m_%s;" % (f.ctype, f.name))
    for f in lists:
        out.append("    %sProxyListModel* m_%s; // QObject child" % (f.ctype, f.name))
    out += ["};", ""]
    # List model.
    if kind.list_model_header:
        out += ["// %sProxyListModel is written by hand in %s." % (n, kind.list_model_header), ""]
    else:
        out += [
            "// Rows of %s for QML views (see EntityListModel)." % n,
            "class %sProxyListModel" % n,
            "#ifdef Q_MOC_RUN",
            "    // moc reads the meta-object's own class: QML's tools find a template",
            "    // base in no type description.",
            "    : public tavro_desktopclient::EntityListModelBase",
            "#else",
            "    : public EntityListModel<%s>" % n,
            "#endif",
            "{",
            "    Q_OBJECT",
            "    QML_ANONYMOUS",
            "",
            "public:",
            "    explicit %sProxyListModel(QObject* parent = nullptr);" % n,
            "",
            "    Q_INVOKABLE %s* getVisible(int index) const;" % qualified(n),
            "    Q_INVOKABLE %s* getVisible(const QModelIndex& index) const;" % qualified(n),
            "};",
            "",
        ]
    # Proxy.
    mirrored = [f for f in values if f.mirrored]
    out += [
        "// Shows one %s to QML; defaults while none is bound." % n,
        "class R%sProxy : public dravikclient::QmlEntityProxy" % n,
        "{",
        "    Q_OBJECT",
    ]
    out.append("    QML_ELEMENT" if "proxy" in registered else "    QML_ANONYMOUS")
    for f in mirrored:
        write = " WRITE set%s" % upper_first(f.name) if f.writable else ""
        out.append("    Q_PROPERTY(%s %s READ %s%s NOTIFY %s)" % (f.property_type, f.name, f.name, write, f.notify))
    for f in lists:
        out.append("    Q_PROPERTY(%sProxyListModel* %s READ %s NOTIFY %s)" % (qualified(f.ctype), f.name, f.name, f.notify))
    out += ["", "public:", "    explicit R%sProxy(QObject* parent = nullptr);" % n, ""]
    for f in mirrored:
        out.append("    %s %s() const;" % (f.exposed, f.name))
        if f.writable:
            out.append("    void set%s(%s %s);" % (upper_first(f.name), f.param(), f.name))
    for f in lists:
        out.append("    %sProxyListModel* %s() const;" % (f.ctype, f.name))
    out += ["", "signals:"]
    for f in mirrored:
        out.append("    void %s(%s %s);" % (f.notify, f.param(), f.name))
    for f in lists:
        out.append("    void %s();" % f.notify)
    out += [
        "",
        "protected:",
        "    void onDataChanged(QObject* data) override;",
        "",
        "private:",
        "    %s* m_entity = nullptr; // not owning: the base's shared pointer keeps it alive" % n,
    ]
    if any(not f.hooked for f in mirrored):
        out.append("    EntityProxyRelay* m_relay; // child: relays the entity's change signals")
    if any(f.hooked for f in mirrored):
        out.append("    QPointer<%s> m_hooked; // the entity whose hooked values are relayed" % n)
    out += [
        "};",
        "",
        "} // namespace %s" % NAMESPACE,
        "",
    ]
    return "\n".join(out)


def kind_source(kind):
    n = kind.name
    values, children, lists = kind.group("value"), kind.group("child"), kind.group("list")
    mirrored = [f for f in values if f.mirrored]
    out = [
        "// Generated from the entity field lists; edit those, not this file.",
        '#include "%s"' % header_of(kind.name),
        "",
        '#include "desktop/models/entity_slot_pool.h"',
        "",
        "#include <QQmlEngine>",
        "",
        "namespace %s {" % NAMESPACE,
        "",
    ]
    if not kind.list_model_header:
        out += [
            "%sProxyListModel::%sProxyListModel(QObject* parent) : EntityListModel<%s>(parent) {}" % (n, n, n),
            "",
            "%s* %sProxyListModel::getVisible(int index) const { return visibleAt(index); }" % (n, n),
            "",
            "%s* %sProxyListModel::getVisible(const QModelIndex& index) const" % (n, n),
            "{",
            "    return index.isValid() ? visibleAt(index.row()) : nullptr;",
            "}",
            "",
        ]
    init = ["dravikclient::Entity(id, parent)"]
    init += ["m_%s(%s)" % (f.name, f.init) for f in values]
    init += ["m_%s(%s::create())" % (f.name, f.ctype) for f in children]
    init += ["m_%s(new %sProxyListModel(this))" % (f.name, f.ctype) for f in lists]
    out.append("%s::%s(const QUuid& id, QObject* parent)" % (n, n))
    out.append("    : " + ",\n      ".join(init))
    out += ["{", "}", ""]
    out.append("%s::~%s()" % (n, n))
    out.append("{")
    for f in values:
        if f.secret:
            out.append("    wipeText(m_%s);" % f.name)
    out += ["}", ""]
    out += [
        "QSharedPointer<%s> %s::create() { return create(QUuid::createUuid()); }" % (n, n),
        "",
        "QSharedPointer<%s> %s::create(const QUuid& id)" % (n, n),
        "{",
        "    // Made by new, not QSharedPointer::create, so the object takes its kind's slot.",
        "    QSharedPointer<%s> entity(new %s(id, nullptr));" % (n, n),
        "    // C++ owns every entity: QML's collector must never delete one it was handed.",
        "    QQmlEngine::setObjectOwnership(entity.data(), QQmlEngine::CppOwnership);",
        "    return entity;",
        "}",
        "",
        "void* %s::operator new(std::size_t size) { return EntitySlotPool::of<%s>().allocate(size); }" % (n, n),
        "",
        "void %s::operator delete(void* entity, std::size_t size) noexcept" % n,
        "{",
        "    EntitySlotPool::of<%s>().release(entity, size);" % n,
        "}",
        "",
    ]
    for f in values:
        out.append("void %s::set%s(%s value)" % (n, upper_first(f.name), f.param()))
        out.append("{")
        out.append("    if (m_%s == value)" % f.name)
        out.append("        return;")
        if f.secret:
            out.append("    wipeText(m_%s);" % f.name)
            out.append("    m_%s = value;" % f.name)
            out.append("    emit %sChanged();" % f.name)
        else:
            out.append("    m_%s = value;" % f.name)
            out.append("    emit %sChanged(m_%s);" % (f.name, f.name))
        out += ["}", ""]
    for f in children:
        out += [
            "void %s::set%s(const QSharedPointer<%s>& value)" % (n, upper_first(f.name), f.ctype),
            "{",
            "    if (m_%s.set(value))" % f.name,
            "        emit %sChanged();" % f.name,
            "}",
            "",
        ]
    out += ["void %s::reset()" % n, "{"]
    for f in children:
        out.append("    if (m_%s.resetHeld())" % f.name)
        out.append("        emit %sChanged();" % f.name)
    for f in values:
        if f.keeps_on_reset:
            continue
        if f.secret:
            out.append("    wipeText(m_%s);" % f.name)
            out.append("    m_%s = %s;" % (f.name, f.reset_value))
            out.append("    emit %sChanged();" % f.name)
        else:
            out.append("    m_%s = %s;" % (f.name, f.reset_value))
            out.append("    emit %sChanged(m_%s);" % (f.name, f.name))
    out += ["}", ""]
    # Proxy.
    p = "R%sProxy" % n
    relayed = [f for f in mirrored if not f.hooked]
    hooked = [f for f in mirrored if f.hooked]
    if relayed:
        names = ", ".join('QStringLiteral("%s")' % f.name for f in relayed)
        out += [
            "%s::%s(QObject* parent)" % (p, p),
            "    : dravikclient::QmlEntityProxy(parent), m_relay(new EntityProxyRelay(this, {%s}))" % names,
            "{",
            "}",
            "",
        ]
    else:
        out += ["%s::%s(QObject* parent) : dravikclient::QmlEntityProxy(parent) {}" % (p, p), ""]
    for f in mirrored:
        out += [
            "%s %s::%s() const" % (f.exposed, p, f.name),
            "{",
            "    return m_entity ? m_entity->%s() : %s;" % (f.name, f.unbound if not f.hooked else "%s()" % f.exposed),
            "}",
            "",
        ]
        if f.writable:
            out += [
                "void %s::set%s(%s value)" % (p, upper_first(f.name), f.param()),
                "{",
                "    if (m_entity)",
                "        m_entity->set%s(value);" % upper_first(f.name),
                "}",
                "",
            ]
    for f in lists:
        out += [
            "%sProxyListModel* %s::%s() const { return m_entity ? m_entity->%s() : nullptr; }"
            % (f.ctype, p, f.name, f.name),
            "",
        ]
    out += ["void %s::onDataChanged(QObject* data)" % p, "{"]
    out.append("    m_entity = qobject_cast<%s*>(data);" % n)
    if relayed:
        out.append("    m_relay->follow(m_entity);")
    if hooked:
        out += [
            "    // Values QML reads in another type than their signal carries are relayed here.",
            "    if (m_hooked)",
            "        disconnect(m_hooked, nullptr, this, nullptr);",
            "    m_hooked = m_entity;",
            "    if (m_entity) {",
        ]
        for f in hooked:
            out += [
                "        connect(m_entity, &%s::%sChanged, this, [this] {" % (n, f.name),
                "            if (m_entity)",
                "                emit %s(m_entity->%sValue());" % (f.notify, f.name),
                "        });",
            ]
        out.append("    }")
    for f in mirrored:
        if f.hooked:
            out.append("    emit %s(m_entity ? m_entity->%sValue() : %s);" % (f.notify, f.name, f.unbound))
        else:
            out.append("    emit %s(%s());" % (f.notify, f.name))
    for f in lists:
        out.append("    emit %s();" % f.notify)
    out += ["}", "", "} // namespace %s" % NAMESPACE, ""]
    return "\n".join(out)


# ---------------------------------------------------------------- registration


def registration_source(kinds, function):
    rows = sorted((order, how, k) for k in kinds for how, order in k.registrations)
    out = [
        "// Generated from the entity field lists; edit those, not this file.",
        '#include "desktop/models/entity_type_registration.h"',
        "",
    ]
    out += ['#include "%s"' % header for header in sorted({header_of(k.name) for _, _, k in rows})]
    out += ["", "namespace %s {" % NAMESPACE, "", "void %s();" % function, "", "void %s()" % function, "{"]
    for order, how, kind in rows:
        cls = "R%sProxy" % kind.name if how == "proxy" else kind.name
        out.append("    registerEntityType<%s>(); // %d" % (cls, order))
    out += ["}", "", "} // namespace %s" % NAMESPACE, ""]
    return "\n".join(out)


# ---------------------------------------------------------------- driver


def outputs(enums, kinds, function):
    files = {}
    for enum in enums:
        files[snake(enum.name) + ".h"] = lambda e=enum: enum_header(e)
    for kind in kinds:
        files[kind.file_stem + ".h"] = lambda k=kind: kind_header(k, None)
        files[kind.file_stem + ".cpp"] = lambda k=kind: kind_source(k)
    files[snake(function) + ".cpp"] = lambda: registration_source(kinds, function)
    return files


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as handle:
            if handle.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as handle:
        handle.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="folder of the generated files")
    parser.add_argument("--list", action="store_true", help="print the files it would write")
    parser.add_argument("--stamp", help="file touched after a successful run")
    parser.add_argument("--register", default="registerEntityTypes",
                        help="name of the function that registers the table's rows")
    parser.add_argument("--prefix", default="", help="include path of the generated headers")
    parser.add_argument("kinds", nargs="+")
    args = parser.parse_args()
    global PREFIX
    PREFIX = args.prefix.rstrip("/") + "/" if args.prefix else ""
    try:
        enums, kinds = parse(args.kinds)
    except Fault as fault:
        print("generate_entities: %s" % fault, file=sys.stderr)
        return 1
    KINDS.update((kind.name, kind) for kind in kinds)
    files = outputs(enums, kinds, args.register)
    if args.list:
        print(";".join(os.path.join(args.out, name) for name in sorted(files)))
        return 0
    os.makedirs(args.out, exist_ok=True)
    for name, make in files.items():
        write_if_changed(os.path.join(args.out, name), make())
    if args.stamp:
        with open(args.stamp, "w", encoding="utf-8") as handle:
            handle.write("")
    return 0


if __name__ == "__main__":
    sys.exit(main())
