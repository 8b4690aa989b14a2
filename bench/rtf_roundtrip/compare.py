#!/usr/bin/env python3
"""Compares what LibreOffice reads from two sets of .fodt files, paired by
name: per word the font family, size, colour, background, bold, italic,
underline and strike; per paragraph the alignment, indents, spacing, borders
and background. Prints the
share of words and paragraphs whose formatting is unchanged, per file and in
all. Words or paragraphs that went missing count as changed.

    compare.py ORIGINAL_DIR RESAVED_DIR [-v]
"""
import difflib
import os
import re
import sys
import xml.etree.ElementTree as ET

NS = {
    'office': 'urn:oasis:names:tc:opendocument:xmlns:office:1.0',
    'style': 'urn:oasis:names:tc:opendocument:xmlns:style:1.0',
    'text': 'urn:oasis:names:tc:opendocument:xmlns:text:1.0',
    'table': 'urn:oasis:names:tc:opendocument:xmlns:table:1.0',
    'fo': 'urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0',
    'svg': 'urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0',
    'draw': 'urn:oasis:names:tc:opendocument:xmlns:drawing:1.0',
}


def q(name):
    prefix, local = name.split(':')
    return '{%s}%s' % (NS[prefix], local)


TEXT_KEYS = {
    'font': (q('style:font-name'), q('fo:font-family')),
    'size': (q('fo:font-size'),),
    'colour': (q('fo:color'),),
    'bold': (q('fo:font-weight'),),
    'italic': (q('fo:font-style'),),
    'underline': (q('style:text-underline-style'),),
    'strike': (q('style:text-line-through-style'),),
    'background': (q('fo:background-color'),),
}
PAR_KEYS = {
    'align': (q('fo:text-align'),),
    'left': (q('fo:margin-left'),),
    'right': (q('fo:margin-right'),),
    'first': (q('fo:text-indent'),),
    'before': (q('fo:margin-top'),),
    'after': (q('fo:margin-bottom'),),
    'line': (q('fo:line-height'), q('style:line-height-at-least')),
}
BORDER_SIDES = ('top', 'bottom', 'left', 'right')
# A list's label: a list keeps it apart from the text, a re-save may hold it
# as the first characters of the text. Paragraphs are matched without it.
LIST_LABEL = re.compile(r'^(?:[\u2022\u00b7\u25aa\u25e6o*\-\u2013]|\(?\d+[.)]|[a-zA-Z][.)]) ')


def length_pt(value):
    m = re.match(r'(-?[\d.]+)(cm|mm|in|pt|inch)?$', value or '')
    if not m:
        return value
    factor = {'cm': 72 / 2.54, 'mm': 7.2 / 2.54, 'in': 72, 'inch': 72, 'pt': 1, None: 1}[m.group(2)]
    return float(m.group(1)) * factor


def norm_length(value):
    v = length_pt(value)
    # A twentieth of a point is a twip, the unit of RTF; round beyond it.
    return round(v * 2) / 2 if isinstance(v, float) else v


def norm_background(value):
    return None if value in (None, 'transparent') else value.lower()


def norm_border(value):
    if not value or value == 'none':
        return None
    parts = value.split()
    width = next((norm_length(p) for p in parts if re.match(r'-?[\d.]+(cm|mm|in|pt)$', p)), None)
    style = next((p for p in parts if p in ('solid', 'double', 'dotted', 'dashed', 'hidden')), 'solid')
    colour = next((p.lower() for p in parts if p.startswith('#')), '#000000')
    return (style, width, colour)


class Styles:
    def __init__(self, root):
        self.fonts = {}
        for f in root.iter(q('style:font-face')):
            self.fonts[f.get(q('style:name'))] = (f.get(q('svg:font-family')) or '').strip("'")
        self.styles = {}
        self.defaults = {}
        # List styles: per name and level, the indents of the label-alignment mode.
        self.list_levels = {}
        for ls in root.iter(q('text:list-style')):
            for level in ls:
                align = level.find('style:list-level-properties/style:list-level-label-alignment', NS)
                if align is not None:
                    self.list_levels[(ls.get(q('style:name')), level.get(q('text:level')))] = align.attrib
        for s in root.iter(q('style:default-style')):
            self.defaults[s.get(q('style:family'))] = s
        for s in root.iter(q('style:style')):
            self.styles[(s.get(q('style:family')), s.get(q('style:name')))] = s

    def props(self, family, name, kind):
        """Properties of kind ('text', 'paragraph', 'table-cell') along the parent chain."""
        chain = []
        seen = set()
        while name and (family, name) not in seen:
            seen.add((family, name))
            s = self.styles.get((family, name))
            if s is None:
                break
            chain.append(s)
            name = s.get(q('style:parent-style-name'))
        if family in self.defaults:
            chain.append(self.defaults[family])
        out = {}
        for s in reversed(chain):
            p = s.find(q('style:%s-properties' % kind))
            if p is not None:
                out.update(p.attrib)
        return out

    def text_format(self, attrs):
        f = {}
        for key, names in TEXT_KEYS.items():
            f[key] = next((attrs[n] for n in names if n in attrs), None)
        if f['font'] in self.fonts:
            f['font'] = self.fonts[f['font']]
        f['size'] = norm_length(f['size']) if f['size'] else None
        f['colour'] = (f['colour'] or '#000000').lower()  # no colour: the window's, black
        f['bold'] = f['bold'] in ('bold', '700', '800', '900')
        f['italic'] = f['italic'] in ('italic', 'oblique')
        f['underline'] = f['underline'] not in (None, 'none')
        f['strike'] = f['strike'] not in (None, 'none')
        f['background'] = norm_background(f['background'])
        return tuple(sorted(f.items()))


def paragraph_format(styles, par_attrs, cell_attrs, list_attrs):
    f = {}
    # A list item's indents are its list level's unless the paragraph sets its own.
    par_attrs = dict(par_attrs)
    for name in (q('fo:margin-left'), q('fo:text-indent')):
        if name not in par_attrs and name in list_attrs:
            par_attrs[name] = list_attrs[name]
    for key, names in PAR_KEYS.items():
        value = next((par_attrs[n] for n in names if n in par_attrs), None)
        f[key] = value if key == 'align' else (norm_length(value) if value else 0.0)
    if f['align'] in (None, 'start', 'left'):
        f['align'] = 'left'
    if f['align'] == 'end':
        f['align'] = 'right'
    for side in BORDER_SIDES:
        value = None
        for attrs in (par_attrs, cell_attrs):
            value = attrs.get(q('fo:border-' + side), attrs.get(q('fo:border'))) or value
        f['border-' + side] = norm_border(value)
    # A cell's background shows behind its paragraphs.
    background = norm_background(par_attrs.get(q('fo:background-color')))
    f['background'] = background or norm_background(cell_attrs.get(q('fo:background-color')))
    return tuple(sorted(f.items()))


class Reader:
    def __init__(self, path):
        root = ET.parse(path).getroot()
        self.styles = Styles(root)
        self.words = []       # (word, format)
        self.paragraphs = []  # (text, format)
        body = root.find('office:body/office:text', NS)
        self.walk(body, {}, (None, 0))

    def walk(self, node, cell_attrs, list_at):
        for child in node:
            if child.tag in (q('text:p'), q('text:h')):
                self.paragraph(child, cell_attrs, list_at)
            elif child.tag == q('table:table-cell'):
                name = child.get(q('table:style-name'))
                self.walk(child, self.styles.props('table-cell', name, 'table-cell') if name else {}, list_at)
            elif child.tag in (q('office:annotation'), q('text:tracked-changes')):
                continue
            elif child.tag == q('text:list'):
                # A nested list keeps the style of the list around it unless it names one.
                self.walk(child, cell_attrs, (child.get(q('text:style-name')) or list_at[0], list_at[1] + 1))
            else:
                self.walk(child, cell_attrs, list_at)

    def paragraph(self, p, cell_attrs, list_at):
        name = p.get(q('text:style-name'))
        par_attrs = self.styles.props('paragraph', name, 'paragraph')
        list_name, level = list_at
        if level and not list_name:
            list_name = self.styles.styles.get(('paragraph', name), ET.Element('x')).get(q('style:list-style-name'))
        list_attrs = self.styles.list_levels.get((list_name, str(level)), {}) if level else {}
        base_text = self.styles.props('paragraph', name, 'text')
        pieces = []
        self.runs(p, base_text, pieces)
        text = ''.join(t for t, _ in pieces)
        key = LIST_LABEL.sub('', ' '.join(text.split()))
        self.paragraphs.append((key, paragraph_format(self.styles, par_attrs, cell_attrs, list_attrs)))
        # Words: letters and digits, each with the format of its first character.
        fmt_at = []
        for t, fmt in pieces:
            fmt_at.extend([fmt] * len(t))
        for m in re.finditer(r'\w+', text):
            self.words.append((m.group(0), fmt_at[m.start()]))

    def runs(self, node, attrs, pieces):
        if node.text:
            pieces.append((node.text, self.styles.text_format(attrs)))
        for child in node:
            child_attrs = attrs
            name = child.get(q('text:style-name'))
            if name and child.tag in (q('text:span'), q('text:a')):
                child_attrs = dict(attrs)
                child_attrs.update(self.styles.props('text', name, 'text'))
            if child.tag in (q('text:s'), q('text:tab'), q('text:line-break')):
                pieces.append((' ', self.styles.text_format(attrs)))
            elif child.tag in (q('text:span'), q('text:a')):
                self.runs(child, child_attrs, pieces)
            elif child.tag == q('draw:frame'):
                pieces.append((' \u25a1 ', ()))  # a picture counts as a word of its own
            if child.tail:
                pieces.append((child.tail, self.styles.text_format(attrs)))


def unchanged(before, after, verbose, label):
    """Items of `before` that come back with the same text and format."""
    keys_a = [t for t, _ in before]
    keys_b = [t for t, _ in after]
    same = 0
    for tag, a0, a1, b0, b1 in difflib.SequenceMatcher(None, keys_a, keys_b, autojunk=False).get_opcodes():
        if tag == 'equal':
            for i, j in zip(range(a0, a1), range(b0, b1)):
                if before[i][1] == after[j][1]:
                    same += 1
                elif verbose:
                    diff = {k: (v, dict(after[j][1]).get(k)) for k, v in before[i][1] if dict(after[j][1]).get(k) != v}
                    print('  %s %r: %s' % (label, before[i][0][:40], diff))
        elif verbose:
            print('  %s lost %r -> %r' % (label, keys_a[a0:a1][:6], keys_b[b0:b1][:6]))
    return same


def main():
    verbose = '-v' in sys.argv
    args = [a for a in sys.argv[1:] if a != '-v']
    orig_dir, resave_dir = args
    totals = [0, 0, 0, 0]
    for name in sorted(os.listdir(orig_dir)):
        if not name.endswith('.fodt'):
            continue
        a = Reader(os.path.join(orig_dir, name))
        path = os.path.join(resave_dir, name)
        b = Reader(path) if os.path.exists(path) else None
        if verbose:
            print(name)
        w = unchanged(a.words, b.words, verbose, 'word') if b else 0
        p = unchanged(a.paragraphs, b.paragraphs, verbose, 'paragraph') if b else 0
        print('%-28s words %4d/%-4d paragraphs %3d/%-3d' % (name, w, len(a.words), p, len(a.paragraphs)))
        for i, v in enumerate((w, len(a.words), p, len(a.paragraphs))):
            totals[i] += v
    w, nw, p, np = totals
    print('unchanged: words %.1f %% (%d of %d), paragraphs %.1f %% (%d of %d)' %
          (100.0 * w / max(nw, 1), w, nw, 100.0 * p / max(np, 1), p, np))


if __name__ == '__main__':
    main()
