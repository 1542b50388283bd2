"""The animals' spoken names in the ten instruction languages.

A target's name comes from its scientific name (LATIN, else the identifier's own spelling), said
as each language says it: the Latin form in the languages written in Latin letters (with the
names children know in their own words, COMMON), written in Cyrillic, katakana or hangul by the
transliterations below, and the Chinese names of CHINESE. Articles and plurals follow each
language's rules (name_forms).
"""
import unicodedata

# Scientific names where the identifier is spelled otherwise.
LATIN = {
    "brachiosaure": "Brachiosaurus", "trex": "Tyrannosaurus", "mammouth": "Mammuthus", "orolotitan": "Olorotitan",
    "rhinoceroslaineux": "Coelodonta", "hommecaverne": "Homo", "lioncaverne": "Panthera spelaea",
}

# Names in a language's own words: (singular, plural) or one text for both.
COMMON = {
    "trex": {"en": "T. rex", "fr": "tyrannosaure", "es": "tiranosaurio", "de": "Tyrannosaurus", "it": "tirannosauro",
             "pt": "tiranossauro", "ru": "тираннозавр", "ja": "ティラノサウルス", "ko": "티라노사우루스"},
    "brachiosaure": {"fr": "brachiosaure", "es": "braquiosaurio", "it": "brachiosauro", "pt": "braquiossauro",
                     "ru": "брахиозавр", "ja": "ブラキオサウルス", "ko": "브라키오사우루스"},
    "stegosaurus": {"fr": "stégosaure", "es": "estegosaurio", "it": "stegosauro", "pt": "estegossauro"},
    "triceratops": {"fr": "tricératops", "es": "tricerátops", "it": "triceratopo", "pt": "tricerátopo"},
    "velociraptor": {"en": ("velociraptor", "velociraptors"), "fr": ("vélociraptor", "vélociraptors"),
                     "es": ("velociraptor", "velociraptores"), "de": ("Velociraptor", "Velociraptoren"),
                     "it": ("velociraptor", "velociraptor"), "pt": ("velociraptor", "velociraptores")},
    "spinosaurus": {"fr": "spinosaure", "es": "espinosaurio", "it": "spinosauro", "pt": "espinossauro"},
    "pteranodon": {"fr": "ptéranodon", "es": "pteranodonte", "it": "pteranodonte", "pt": "pteranodonte"},
    "ankylosaurus": {"fr": "ankylosaure", "es": "anquilosaurio", "it": "anchilosauro", "pt": "anquilossauro"},
    "diplodocus": {"es": "diplodocus", "it": "diplodoco", "pt": "diplódoco"},
    "allosaurus": {"fr": "allosaure", "es": "alosaurio", "it": "allosauro", "pt": "alossauro"},
    "pterodactylus": {"en": "pterodactyl", "fr": "ptérodactyle", "es": "pterodáctilo", "it": "pterodattilo",
                      "pt": "pterodáctilo", "de": "Pterodaktylus"},
    "archaeopteryx": {"fr": "archéoptéryx", "es": "arqueópterix", "it": "archeopterige", "pt": "arqueópterix",
                      "de": "Archaeopteryx"},
    "megalodon": {"fr": "mégalodon", "es": "megalodón", "pt": "megalodonte", "it": "megalodonte"},
    "mammouth": {"en": ("mammoth", "mammoths"), "fr": ("mammouth", "mammouths"), "es": ("mamut", "mamuts"),
                 "de": ("Mammut", "Mammuts"), "it": ("mammut", "mammut"), "pt": ("mamute", "mamutes"),
                 "ru": ("мамонт", "мамонты"), "ja": "マンモス", "ko": "매머드"},
    "rhinoceroslaineux": {"en": "woolly rhinoceros", "fr": "rhinocéros laineux", "es": "rinoceronte lanudo",
                          "de": "Wollnashorn", "it": "rinoceronte lanoso", "pt": "rinoceronte-lanudo",
                          "ru": "шерстистый носорог", "ja": "ケサイ", "ko": "털코뿔소"},
    "hommecaverne": {"en": ("caveman", "cavemen"), "fr": ("homme des cavernes", "hommes des cavernes"),
                     "es": ("cavernícola", "cavernícolas"), "de": ("Höhlenmensch", "Höhlenmenschen"),
                     "it": ("uomo delle caverne", "uomini delle caverne"), "pt": ("homem das cavernas", "homens das cavernas"),
                     "ru": ("пещерный человек", "пещерные люди"), "ja": "げんしじん", "ko": "원시인"},
    "lioncaverne": {"en": "cave lion", "fr": "lion des cavernes", "es": "león de las cavernas", "de": "Höhlenlöwe",
                    "it": "leone delle caverne", "pt": "leão-das-cavernas", "ru": "пещерный лев", "ja": "ホラアナライオン",
                    "ko": "동굴사자"},
    "smilodon": {"en": "Smilodon", "ru": "смилодон"},
    "quetzalcoatlus": {"ru": "кетцалькоатль", "ja": "ケツァルコアトルス", "ko": "케찰코아틀루스"},
    "meganeura": {"en": ("meganeura", "giant dragonflies"), "fr": ("meganeura", "meganeuras"),
                  "de": ("Meganeura", "Riesenlibellen"), "ru": ("меганевра", "меганевры")},
}

# The Chinese names.
CHINESE = {
    "brachiosaure": "腕龙", "euoplocephalus": "包头龙", "gallimimus": "似鸡龙", "iguanodon": "禽龙", "microraptor": "小盗龙",
    "spinosaurus": "棘龙", "stegosaurus": "剑龙", "trex": "霸王龙", "triceratops": "三角龙", "velociraptor": "迅猛龙",
    "bambiraptor": "斑比盗龙", "carnotaurus": "食肉牛龙", "citipati": "葬火龙", "corythosaurus": "盔龙", "dimetrodon": "异齿龙",
    "elasmosaurus": "薄片龙", "lesothosaurus": "莱索托龙", "pachycephalosaurus": "肿头龙", "parasaurolophus": "副栉龙",
    "plateosaurus": "板龙", "protoceratops": "原角龙", "pteranodon": "无齿翼龙", "sauropelta": "蜥结龙", "styracosaurus": "戟龙",
    "acrocanthosaurus": "高棘龙", "agustinia": "阿根廷刺龙", "albertaceratops": "阿尔伯塔角龙", "anhanguera": "古魔翼龙",
    "anteosaurus": "安蒂欧斯龙", "arizonasaurus": "亚利桑那龙", "camptosaurus": "弯龙", "cryolophosaurus": "冰脊龙",
    "deinocheirus": "恐手龙", "eryops": "引螈", "giraffatitan": "长颈巨龙", "ichthyovenator": "鱼猎龙", "placerias": "普拉塞兽",
    "kelenken": "克林肯鸟", "lotosaurus": "莲花龙", "lycaenops": "狼蜥兽", "miragaia": "米拉加亚龙", "nanotyrannus": "矮暴龙",
    "nasutoceratops": "大鼻角龙", "ornitholestes": "嗜鸟龙", "rubeosaurus": "荆棘龙", "scutellosaurus": "小盾龙",
    "tarbosaurus": "特暴龙", "thalassodromeus": "掠海翼龙",
    "brontotherium": "雷兽", "deinotherium": "恐象", "doedicurus": "星尾兽", "macrauchenia": "后弓兽", "paraceratherium": "巨犀",
    "smilodon": "剑齿虎", "mammouth": "猛犸象", "rhinoceroslaineux": "披毛犀", "hommecaverne": "原始人", "daeodon": "恐颌猪",
    "arsinoitherium": "重脚兽", "cronopio": "克罗诺皮奥兽", "eohippus": "始祖马", "lioncaverne": "洞狮", "phorusrhacos": "恐鹤",
    "arctodus": "短面熊", "darwinius": "达尔文猴", "megatherium": "大地懒", "platybelodon": "铲齿象", "titanoboa": "泰坦巨蟒",
    "acherontisuchus": "冥河鳄", "megaloceros": "大角鹿", "hyaenodon": "鬣齿兽", "uintatherium": "尤因他兽",
    "allosaurus": "异特龙", "archaeopteryx": "始祖鸟", "centrosaurus": "尖角龙", "compsognathus": "美颌龙", "dilong": "帝龙",
    "dilophosaurus": "双脊龙", "diplodocus": "梁龙", "estemmenosuchus": "冠鳄兽", "giganotosaurus": "南方巨兽龙",
    "gigantspinosaurus": "巨棘龙", "lambeosaurus": "赖氏龙", "maiasaura": "慈母龙", "majungasaurus": "玛君龙",
    "mononykus": "单爪龙", "ouranosaurus": "豪勇龙", "pachyrhinosaurus": "厚鼻龙", "prestosuchus": "迅猛鳄",
    "psittacosaurus": "鹦鹉嘴龙", "quetzalcoatlus": "风神翼龙", "rhamphorhynchus": "喙嘴龙", "stegoceras": "剑角龙",
    "suchomimus": "似鳄龙", "torosaurus": "牛角龙", "udanoceratops": "乌丹角龙",
    "altirhinus": "高吻龙", "amargasaurus": "阿马加龙", "ankylosaurus": "甲龙", "archelon": "古巨龟", "arthropleura": "节胸蜈蚣",
    "ceratosaurus": "角鼻龙", "desmatosuchus": "链鳄", "dimorphodon": "双型齿翼龙", "diplocaulus": "笠头螈",
    "eurhinosaurus": "真鼻龙", "kentrosaurus": "钉状龙", "liopleurodon": "滑齿龙", "masiakasaurus": "恶龙", "megalodon": "巨齿鲨",
    "meganeura": "巨脉蜻蜓", "microceratops": "小角龙", "nothosaurus": "幻龙", "orolotitan": "扇冠大天鹅龙", "pentaceratops": "五角龙",
    "placodus": "楯齿龙", "pterodactylus": "翼手龙", "tanystropheus": "长颈龙", "therizinosaurus": "镰刀龙", "torvosaurus": "蛮龙",
}


def latin(member):
    return LATIN.get(member, member.capitalize())


def plain(text):
    return "".join(c for c in unicodedata.normalize("NFD", text) if unicodedata.category(c) != "Mn")


def _spelling(word, russian=False):
    """The Latin name respelled by its sounds, one letter per sound. Russian says a "c" before "e"
    or "i" as "ц" (marked "C") and "ch" as "х" (marked "H"); the others say every "c" as "k"."""
    w = plain(word).lower()
    for a, b in (("ph", "f"), ("th", "t"), ("rh", "r"), ("ch", "H" if russian else "k"), ("ae", "e"), ("oe", "e"),
                 ("qu", "kw"), ("x", "ks"), ("y", "i"), ("ck", "k"), ("w", "u")):
        w = w.replace(a, b)
    if russian:
        w = w.replace("ce", "Ce").replace("ci", "Ci")
    return w.replace("c", "k")


# ---- Russian: Cyrillic by the usual rules for scientific names (-saurus -> -завр, -us dropped)

_RU = {"C": "ц", "H": "х", "a": "а", "b": "б", "d": "д", "e": "е", "f": "ф", "g": "г", "h": "г", "i": "и", "j": "дж", "k": "к", "l": "л",
       "m": "м", "n": "н", "o": "о", "p": "п", "r": "р", "s": "с", "t": "т", "u": "у", "v": "в", "z": "з", " ": " "}


def russian(word):
    w = _spelling(word, russian=True)
    w = w.replace("saurus", "@").replace("saura", "@а")
    if w.endswith("us") and not w.endswith("@"):
        w = w[:-2]
    out = []
    for i, ch in enumerate(w):
        if ch == "@":
            out.append("завр")
        elif ch == "e" and i == 0:
            out.append("э")
        elif ch == "i" and i + 1 < len(w) and w[i + 1] == "a":
            out.append("и")
        elif ch == "s" and 0 < i < len(w) - 1 and w[i - 1] in "aeiou" and w[i + 1] in "aeiou":
            out.append("з")
        else:
            out.append(_RU.get(ch, ""))
    text = "".join(out)
    return text.replace("иа", "ия") if text.endswith("иа") else text


# ---- Japanese: katakana, one mora per consonant and vowel

_KANA = {
    "": "アイウエオ", "k": "カキクケコ", "g": "ガギグゲゴ", "s": "サシスセソ", "z": "ザジズゼゾ", "t": "タティトゥテト",
    "d": "ダディドゥデド", "n": "ナニヌネノ", "h": "ハヒフヘホ", "b": "バビブベボ", "p": "パピプペポ", "m": "マミムメモ",
    "r": "ラリルレロ", "l": "ラリルレロ", "f": "ファフィフフェフォ", "v": "ヴァヴィヴヴェヴォ", "j": "ジャジジュジェジョ",
}
_KANA_SPLIT = {"t": ["タ", "ティ", "トゥ", "テ", "ト"], "d": ["ダ", "ディ", "ドゥ", "デ", "ド"],
               "f": ["ファ", "フィ", "フ", "フェ", "フォ"], "v": ["ヴァ", "ヴィ", "ヴ", "ヴェ", "ヴォ"],
               "j": ["ジャ", "ジ", "ジュ", "ジェ", "ジョ"]}


def _kana(consonant, vowel):
    index = "aiueo".index(vowel)
    if consonant in _KANA_SPLIT:
        return _KANA_SPLIT[consonant][index]
    return _KANA[consonant][index]


def japanese(word):
    w = _spelling(word).replace(" ", "")
    out, pending = [], None
    for ch in w:
        if ch in "aiueo":
            out.append(_kana(pending or "", ch))
            pending = None
            continue
        if ch not in _KANA and ch != "n":
            continue
        if pending is not None:
            if pending == "n" or pending == "m" and ch in "bp":
                out.append("ン")
            elif pending == ch:
                if ch in "ktps":
                    out.append("ッ")
            else:
                out.append(_kana(pending, "o" if pending in "td" else "u"))
        pending = ch
    if pending is not None:
        out.append("ン" if pending == "n" else _kana(pending, "o" if pending in "td" else "u"))
    return "".join(out)


# ---- Korean: hangul syllables (initial, vowel, final) composed from the sounds

_L = {"g": 0, "n": 2, "d": 3, "r": 5, "l": 5, "m": 6, "b": 7, "s": 9, "": 11, "j": 12, "z": 12, "k": 15, "t": 16,
      "p": 17, "f": 17, "v": 7, "h": 18}
_V = {"a": 0, "e": 5, "i": 20, "o": 8, "u": 13}
_T = {"n": 4, "m": 16, "l": 8, "r": 8}


def _syllable(initial, vowel, final=0):
    return [initial, vowel, final]


def korean(word):
    w = _spelling(word).replace(" ", "")
    blocks, pending = [], None
    for ch in w:
        if ch in _V:
            blocks.append(_syllable(_L[pending or ""], _V[ch]))
            pending = None
            continue
        if ch not in _L:
            continue
        if pending is not None:
            if pending in _T and blocks and blocks[-1][2] == 0:
                blocks[-1][2] = _T[pending]
            elif pending == ch:
                pass  # a doubled consonant is said once
            else:
                blocks.append(_syllable(_L[pending], 18))
        pending = ch
    if pending is not None:
        if pending in "nm" and blocks and blocks[-1][2] == 0:
            blocks[-1][2] = _T[pending]
        else:
            blocks.append(_syllable(_L[pending], 18))
    return "".join(chr(0xAC00 + (l * 21 + v) * 28 + t) for l, v, t in blocks)


# ---- articles and plurals

def _french(name, plural):
    if plural:
        return "les " + name
    return ("l'" if plain(name)[0].lower() in "aeiouh" else "le ") + name


def _italian(name, plural):
    n = plain(name).lower()
    special = n[0] in "z" or n.startswith("ps") or n.startswith("pt") or n.startswith("gn") or n.startswith("x") or (
        n[0] == "s" and n[1:2] not in "aeiou")
    if plural:
        return ("gli " if special or n[0] in "aeiou" else "i ") + name
    if n[0] in "aeiou":
        return "l'" + name
    return ("lo " if special else "il ") + name


ARTICLES = {
    "en": lambda name, plural: "the " + name,
    "fr": _french,
    "es": lambda name, plural: ("los " if plural else "el ") + name,
    "de": lambda name, plural: ("die " if plural else ("das " if name in ("Mammut", "Wollnashorn") else "der ")) + name,
    "it": _italian,
    "pt": lambda name, plural: ("os " if plural else "o ") + name,
}


def _regular_plural(language, name):
    if language == "en":
        return name if name.endswith("s") else name + "s"
    if language == "fr":
        return name if name[-1] in "sx" else name + "s"
    if language in ("es", "pt"):
        return name + "es" if name[-1] in "rn" else (name if name.endswith("s") else name + "s")
    if language == "de":
        return name + "en" if name.endswith("or") else name
    if language == "ru":
        return name if name[-1] in "ыи" else (name[:-1] + "ы" if name[-1] == "а" else name + "ы")
    if language == "ja":
        return name + "たち"
    if language == "ko":
        return name + "들"
    return name


def name_forms(member, language, plural):
    """(with article, without article) of an animal in a language."""
    common = COMMON.get(member, {}).get(language)
    if language == "zh-Hans":
        name = CHINESE[member]
        return name, name
    if common is None:
        word = latin(member)
        if language == "ru":
            common = russian(word)
        elif language == "ja":
            common = japanese(word)
        elif language == "ko":
            common = korean(word)
        else:
            common = word if language == "de" else word[0].lower() + word[1:] if language != "en" else word
    if isinstance(common, tuple):
        name = common[1] if plural else common[0]
    else:
        name = _regular_plural(language, common) if plural else common
    if language in ARTICLES:
        return ARTICLES[language](name, plural), name
    return name, name


def card_name(member, language):
    """The name written on the card: the singular without article, with a capital letter."""
    common = COMMON.get(member, {}).get(language)
    if language == "zh-Hans":
        return CHINESE[member]
    if isinstance(common, tuple):
        common = common[0]
    if common is None:
        word = latin(member)
        common = {"ru": russian, "ja": japanese, "ko": korean}.get(language, lambda w: w)(word)
    return common[0].upper() + common[1:]
