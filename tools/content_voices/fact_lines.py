"""The spoken facts of the animal cards, composed from each animal's fact sheet (the "fiche" rows
of content/facts/*.sql), so that what the card says is what the quiz knows.

An animal's facts, in this order, as far as its sheet knows them: what it ate, its length, when
it lived, what it had (wings, horns, a sail...), its weight, the legs it walked on, that it laid
eggs, that it was a dinosaur or a mammal. The card says the first ones (the target's nbInfos).
"""

# key: (en, fr, es, de, it, pt, ru, zh-Hans, ja, ko); {n} is a number, and "[one|few|many]" the
# Russian word form that agrees with it (say_number).
FACTS = {
    "meat": ("It ate meat.", "Il mangeait de la viande.", "Comía carne.", "Dieses Tier fraß Fleisch.", "Mangiava carne.",
             "Comia carne.", "Это животное ело мясо.", "它吃肉。", "おにくを たべていたよ。", "고기를 먹었어."),
    "fish": ("It ate fish.", "Il mangeait des poissons.", "Comía peces.", "Dieses Tier fraß Fische.", "Mangiava pesci.",
             "Comia peixes.", "Это животное ело рыбу.", "它吃鱼。", "さかなを たべていたよ。", "물고기를 먹었어."),
    "plants": ("It ate plants.", "Il mangeait des plantes.", "Comía plantas.", "Dieses Tier fraß Pflanzen.",
               "Mangiava piante.", "Comia plantas.", "Это животное ело растения.", "它吃植物。", "くさや はっぱを たべていたよ。",
               "풀과 잎을 먹었어."),
    "omni": ("It ate plants and meat.", "Il mangeait des plantes et de la viande.", "Comía plantas y carne.",
             "Dieses Tier fraß Pflanzen und Fleisch.", "Mangiava piante e carne.", "Comia plantas e carne.",
             "Это животное ело и растения, и мясо.", "它既吃植物也吃肉。", "くさも おにくも たべていたよ。",
             "풀도 고기도 먹었어."),
    "insects": ("It ate insects.", "Il mangeait des insectes.", "Comía insectos.", "Dieses Tier fraß Insekten.",
                "Mangiava insetti.", "Comia insetos.", "Это животное ело насекомых.", "它吃昆虫。", "むしを たべていたよ。",
                "곤충을 먹었어."),
    "shellfish": ("It ate shellfish.", "Il mangeait des coquillages.", "Comía moluscos.", "Dieses Tier fraß Muscheln.",
                  "Mangiava molluschi.", "Comia moluscos.", "Это животное ело ракушки.", "它吃贝类。", "かいを たべていたよ。",
                  "조개를 먹었어."),
    "length": ("It was {n} metres long.", "Il mesurait {n} mètres de long.", "Medía {n} metros de largo.",
               "Es war {n} Meter lang.", "Era lungo {n} metri.", "Media {n} metros de comprimento.",
               "Его длина была {n} [метр|метра|метров].", "它有{n}米长。", "ながさは {n}メートル あったよ。", "길이가 {n}미터였어."),
    "length1": ("It was about one metre long.", "Il mesurait environ un mètre.", "Medía más o menos un metro.",
                "Es war ungefähr einen Meter lang.", "Era lungo circa un metro.", "Media cerca de um metro.",
                "Его длина была около метра.", "它大约有一米长。", "ながさは 1メートルぐらい だったよ。",
                "길이가 1미터쯤이었어."),
    "small": ("It was smaller than you!", "Il était plus petit que toi !", "¡Era más pequeño que tú!",
              "Es war kleiner als du!", "Era più piccolo di te!", "Era mais pequeno do que tu!",
              "Оно было меньше, чем ты!", "它比你还小！", "きみより ちいさかったよ！", "너보다 작았어!"),
    "ago": ("It lived {n} million years ago.", "Il vivait il y a {n} millions d'années.",
            "Vivió hace {n} millones de años.", "Es lebte vor {n} Millionen Jahren.", "Viveva {n} milioni di anni fa.",
            "Viveu há {n} milhões de anos.", "Оно жило {n} [миллион|миллиона|миллионов] лет назад.", "它生活在{n}百万年前。",
            "{n}ひゃくまんねん まえに いたよ。", "{n}백만 년 전에 살았어."),
    "iceage": ("It lived in the Ice Age, when it was very cold.", "Il vivait à l'époque glaciaire, quand il faisait très froid.",
               "Vivió en la Edad de Hielo, cuando hacía mucho frío.", "Es lebte in der Eiszeit, als es sehr kalt war.",
               "Viveva nell'era glaciale, quando faceva molto freddo.", "Viveu na Idade do Gelo, quando fazia muito frio.",
               "Оно жило в ледниковый период, когда было очень холодно.", "它生活在很冷很冷的冰河时期。",
               "とても さむい ひょうがきに いたよ。", "아주 추운 빙하기에 살았어."),
    "flies": ("It could fly with its big wings.", "Il pouvait voler avec ses grandes ailes.", "Podía volar con sus grandes alas.",
              "Es konnte mit seinen großen Flügeln fliegen.", "Poteva volare con le sue grandi ali.",
              "Podia voar com as suas grandes asas.", "Оно умело летать на больших крыльях.", "它能用大翅膀飞翔。",
              "おおきな はねで そらを とべたよ。", "큰 날개로 하늘을 날 수 있었어."),
    "water": ("It lived in the water.", "Il vivait dans l'eau.", "Vivía en el agua.", "Es lebte im Wasser.",
              "Viveva nell'acqua.", "Vivia na água.", "Оно жило в воде.", "它住在水里。", "みずの なかに すんでいたよ。",
              "물속에서 살았어."),
    "horns": ("It had horns on its head.", "Il avait des cornes sur la tête.", "Tenía cuernos en la cabeza.",
              "Es hatte Hörner auf dem Kopf.", "Aveva le corna sulla testa.", "Tinha chifres na cabeça.",
              "У него были рога на голове.", "它头上长着角。", "あたまに つのが あったよ。", "머리에 뿔이 있었어."),
    "long_neck": ("It had a very long neck.", "Il avait un très long cou.", "Tenía un cuello muy largo.",
                  "Es hatte einen sehr langen Hals.", "Aveva un collo lunghissimo.", "Tinha um pescoço muito comprido.",
                  "У него была очень длинная шея.", "它的脖子非常长。", "とても ながい くびを していたよ。",
                  "목이 아주 길었어."),
    "feathers": ("It had feathers, like a bird.", "Il avait des plumes, comme un oiseau.", "Tenía plumas, como un pájaro.",
                 "Es hatte Federn, wie ein Vogel.", "Aveva le piume, come un uccello.", "Tinha penas, como um pássaro.",
                 "У него были перья, как у птицы.", "它像小鸟一样有羽毛。", "とりのように はねが はえていたよ。",
                 "새처럼 깃털이 있었어."),
    "fur": ("It had thick fur.", "Il avait une épaisse fourrure.", "Tenía un pelaje espeso.", "Es hatte ein dickes Fell.",
            "Aveva una folta pelliccia.", "Tinha um pelo espesso.", "У него была густая шерсть.", "它有厚厚的毛。",
            "ふさふさの けが はえていたよ。", "털이 북슬북슬했어."),
    "armour": ("It had armour to protect itself.", "Il avait une armure pour se protéger.",
               "Tenía una coraza para protegerse.", "Es hatte einen Panzer zum Schutz.", "Aveva una corazza per proteggersi.",
               "Tinha uma couraça para se proteger.", "У него был панцирь для защиты.", "它有保护自己的盔甲。",
               "からだを まもる よろいが あったよ。", "몸을 지키는 갑옷이 있었어."),
    "crest": ("It had a crest on its head.", "Il avait une crête sur la tête.", "Tenía una cresta en la cabeza.",
              "Es hatte einen Kamm auf dem Kopf.", "Aveva una cresta sulla testa.", "Tinha uma crista na cabeça.",
              "У него был гребень на голове.", "它头上有一个冠。", "あたまに とさかが あったよ。", "머리에 볏이 있었어."),
    "frill": ("It had a big frill around its neck.", "Il avait une grande collerette autour du cou.",
              "Tenía una gran gorguera alrededor del cuello.", "Es hatte einen großen Nackenschild.",
              "Aveva un grande collare intorno al collo.", "Tinha um grande folho à volta do pescoço.",
              "У него был большой воротник вокруг шеи.", "它的脖子上有一个大颈盾。", "くびの まわりに おおきな えりかざりが あったよ。",
              "목둘레에 커다란 주름 장식이 있었어."),
    "tusks": ("It had long tusks.", "Il avait de longues défenses.", "Tenía colmillos largos.", "Es hatte lange Stoßzähne.",
              "Aveva lunghe zanne.", "Tinha presas compridas.", "У него были длинные бивни.", "它有长长的牙。",
              "ながい きばが あったよ。", "긴 엄니가 있었어."),
    "beak": ("It had a beak.", "Il avait un bec.", "Tenía pico.", "Es hatte einen Schnabel.", "Aveva il becco.", "Tinha bico.",
             "У него был клюв.", "它有一张喙嘴。", "くちばしが あったよ。", "부리가 있었어."),
    "sail": ("It had a big sail on its back.", "Il avait une grande voile sur le dos.", "Tenía una gran vela en la espalda.",
             "Es hatte ein großes Segel auf dem Rücken.", "Aveva una grande vela sulla schiena.",
             "Tinha uma grande vela nas costas.", "У него был большой парус на спине.", "它的背上有一面大帆。",
             "せなかに おおきな ほが あったよ。", "등에 커다란 돛이 있었어."),
    "tonnes": ("It weighed {n} tonnes, as much as {n} cars!", "Il pesait {n} tonnes, autant que {n} voitures !",
               "¡Pesaba {n} toneladas, como {n} coches!", "Es wog {n} Tonnen, so viel wie {n} Autos!",
               "Pesava {n} tonnellate, come {n} automobili!", "Pesava {n} toneladas, tanto como {n} carros!",
               "Оно весило {n} [тонну|тонны|тонн], как {n} [машина|машины|машин]!", "它有{n}吨重，跟{n}辆汽车一样重！",
               "{n}トンも あったよ。 くるま {n}だいぶんだね！", "무게가 {n}톤이었어. 자동차 {n}대만큼!"),
    "kilos": ("It weighed {n} kilos.", "Il pesait {n} kilos.", "Pesaba {n} kilos.", "Es wog {n} Kilo.", "Pesava {n} chili.",
              "Pesava {n} quilos.", "Оно весило {n} [килограмм|килограмма|килограммов].", "它有{n}公斤重。", "おもさは {n}キロ だったよ。",
              "무게가 {n}킬로그램이었어."),
    "kilo1": ("It was very light: it weighed about one kilo.", "Il était très léger : il pesait environ un kilo.",
              "Era muy ligero: pesaba más o menos un kilo.", "Es war sehr leicht: Es wog ungefähr ein Kilo.",
              "Era leggerissimo: pesava circa un chilo.", "Era muito leve: pesava cerca de um quilo.",
              "Оно было очень лёгким: весило около килограмма.", "它很轻，大约只有一公斤。",
              "とても かるくて 1キロぐらい だったよ。", "아주 가벼워서 1킬로그램쯤이었어."),
    "legs2": ("It walked on its two back legs.", "Il marchait sur ses deux pattes arrière.", "Caminaba sobre sus dos patas traseras.",
              "Es lief auf seinen zwei Hinterbeinen.", "Camminava sulle due zampe posteriori.", "Andava sobre as duas patas traseiras.",
              "Оно ходило на двух задних ногах.", "它用两条后腿走路。", "うしろあし 2ほんで あるいていたよ。",
              "뒷다리 두 개로 걸었어."),
    "legs4": ("It walked on four legs.", "Il marchait sur quatre pattes.", "Caminaba sobre cuatro patas.",
              "Es lief auf vier Beinen.", "Camminava su quattro zampe.", "Andava sobre quatro patas.",
              "Оно ходило на четырёх ногах.", "它用四条腿走路。", "4ほんの あしで あるいていたよ。", "네 다리로 걸었어."),
    "eggs": ("Its babies hatched from eggs.", "Ses bébés sortaient d'un œuf.", "Sus crías salían de un huevo.",
             "Seine Babys schlüpften aus Eiern.", "I suoi piccoli nascevano dalle uova.", "As suas crias saíam de ovos.",
             "Его детёныши вылуплялись из яиц.", "它的宝宝是从蛋里孵出来的。", "あかちゃんは たまごから うまれたよ。",
             "아기는 알에서 태어났어."),
    "dinosaur": ("It was a dinosaur.", "C'était un dinosaure.", "Era un dinosaurio.", "Es war ein Dinosaurier.",
                 "Era un dinosauro.", "Era um dinossauro.", "Это был динозавр.", "它是一种恐龙。", "きょうりゅうの なかまだよ。",
                 "공룡이었어."),
    "mammal": ("It was a mammal: its babies drank milk.", "C'était un mammifère : ses bébés buvaient du lait.",
               "Era un mamífero: sus crías tomaban leche.", "Es war ein Säugetier: seine Babys tranken Milch.",
               "Era un mammifero: i suoi piccoli bevevano il latte.", "Era um mamífero: as crias bebiam leite.",
               "Это было млекопитающее: детёныши пили молоко.", "它是哺乳动物，宝宝喝奶长大。",
               "ほにゅうるいで、あかちゃんは おちちを のんでいたよ。", "포유류라서 아기가 젖을 먹었어."),
    "extinct": ("It no longer lives on Earth today.", "Il ne vit plus sur la Terre aujourd'hui.", "Hoy ya no vive en la Tierra.",
                "Heute lebt es nicht mehr auf der Erde.", "Oggi non vive più sulla Terra.", "Hoje já não vive na Terra.",
                "Сегодня оно уже не живёт на Земле.", "今天地球上已经没有它了。", "いまは もう ちきゅうに いないよ。",
                "지금은 지구에 없어."),
}

FEATURES = ["flies", "water", "horns", "long_neck", "feathers", "fur", "armour", "crest", "frill", "tusks", "beak", "sail"]


def facts_of(sheet):
    """The fact keys of an animal's sheet (a dict of the fiche's columns) with their numbers, in order."""
    facts = []
    if sheet.get("diet"):
        facts.append((sheet["diet"], None))
    length = sheet.get("length_m")
    if length is not None:
        if length < 0.9:
            facts.append(("small", None))
        elif length < 1.5:
            facts.append(("length1", None))
        else:
            facts.append(("length", round(length)))
    ago = sheet.get("from_ma")
    if ago is not None:
        facts.append(("iceage", None) if ago <= 3 else ("ago", round(ago)))
    for feature in FEATURES:
        if sheet.get(feature) == 1:
            facts.append((feature, None))
            break
    mass = sheet.get("mass_kg")
    if mass is not None:
        if mass >= 1500:
            facts.append(("tonnes", round(mass / 1000)))
        else:
            facts.append(("kilos", round(mass)) if mass >= 1.5 else ("kilo1", None))
    if sheet.get("legs") in (2, 4):
        facts.append(("legs%d" % sheet["legs"], None))
    if sheet.get("mammal") == 1:
        facts.append(("mammal", None))
    elif sheet.get("eggs") == 1:
        facts.append(("eggs", None))
    if sheet.get("dinosaur") == 1:
        facts.append(("dinosaur", None))
    facts.append(("extinct", None))
    return facts


def say_number(text, number):
    """The text with the number in place of {n} and each "[one|few|many]" agreeing with it."""
    text = text.replace("{n}", str(number))
    while "[" in text:
        start = text.index("[")
        end = text.index("]", start)
        one, few, many = text[start + 1:end].split("|")
        n = number % 100
        form = many if 11 <= n <= 14 else one if n % 10 == 1 else few if 2 <= n % 10 <= 4 else many
        text = text[:start] + form + text[end + 1:]
    return text
