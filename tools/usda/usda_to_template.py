#!/usr/bin/env python3
"""Turns the USDA's Standard Reference food composition data (release 24, public domain) into the
factory food data of the template database: resources/template/categories.csv and foods.csv.

    usda_to_template.py <usda_sr24.jar> <template data folder>

The archive holds one XML file per food (<food uid= name=> with <measure amount= name= grams=> and
<nutrient name= amount=> per 100 g) and deprecated.index, the numbers of foods that were withdrawn.
Only the standard library is used. The restaurant menus and their dishes already in the data folder are
kept as they are; every other category and food is written anew from the archive. exercises.csv is not
touched.

RefIDs are derived from the data, so that a regeneration gives every food and category the RefID it had:
a food is FOOD_REFID_BASE + its USDA number, a category the number the table below gives it.
"""

import csv
import io
import re
import sys
import zipfile
import xml.etree.ElementTree as ET
from collections import Counter, defaultdict
from pathlib import Path

FOOD_REFID_BASE = 200000
# The step-2 list of the locate-food wizard stays short enough to scan.
MAX_CATEGORY_SIZE = 150

# Food groups of the program: 0 none, 1 Fats, Oils, Sweets; 2 Milk, Yogurt, Cheese; 3 Meat, Poultry,
# Fish, Eggs, Nuts; 4 Vegetables; 5 Fruit; 6 Bread, Cereal, Rice, Pasta; 7 Beverages & Drinks.
NONE, SWEETS, DAIRY, MEAT, VEGETABLES, FRUIT, GRAINS, DRINKS = range(8)

# The categories. A food goes to the first row whose USDA groups (the first two digits of its number)
# hold its group and one of whose patterns matches the start of its name (regular expressions, case
# ignored; "" matches every name). Rows are never renumbered: a RefID, once shipped, stays with its
# category.
#   RefID, name, food group, restaurant menu, USDA groups, name patterns
CATEGORIES = [
    # 01 Dairy and Egg Products
    (2001, "Cheese", DAIRY, 0, ["01"], ["Cheese"]),
    (2002, "Yogurt", DAIRY, 0, ["01"], ["Yogurt"]),
    (2003, "Eggs", MEAT, 0, ["01"], ["Egg"]),
    (2004, "Ice cream & frozen desserts", SWEETS, 0, ["01", "19"],
     ["Ice cream", "Light ice cream", "Frozen novelties", "Frozen yogurts", "Sherbet", "Ices"]),
    (2005, "Butter & margarine", SWEETS, 0, ["01", "04"], ["Butter", "Margarine", "Vegetable oil-butter"]),
    (2006, "Milk, cream & other dairy", DAIRY, 0, ["01"], [""]),
    # 02 Spices and Herbs
    (2010, "Spices, herbs & vinegar", NONE, 0, ["02"], [""]),
    # 03 Baby Foods
    (2020, "Infant formula", NONE, 0, ["03"], ["Infant formula", "Child formula", "Toddler formula"]),
    (2021, "Baby food: dinners, meat & vegetables", NONE, 0, ["03"],
     [r"Babyfood, (dinner|meat|vegetable|green beans|potatoes|peas|ravioli|macaroni)"]),
    (2022, "Baby food: fruit, juices & desserts", NONE, 0, ["03"],
     [r"Babyfood, (fruit|juice|dessert|apple|pears|peaches|prunes|cherry)"]),
    (2023, "Baby food: cereals & snacks", NONE, 0, ["03"], [""]),
    # 04 Fats and Oils
    (2030, "Oils", SWEETS, 0, ["04"], ["Oil", "Fish oil", "Vegetable oil"]),
    (2031, "Salad dressings & mayonnaise", SWEETS, 0, ["04"],
     ["Salad dressing", "Creamy dressing", "Mayonnaise", "Sandwich spread"]),
    (2032, "Shortening, lard & other fats", SWEETS, 0, ["04"], [""]),
    # 05 Poultry Products
    (2040, "Chicken, broilers or fryers", MEAT, 0, ["05"], ["Chicken, broilers or fryers"]),
    (2041, "Chicken, other", MEAT, 0, ["05"], ["Chicken"]),
    (2042, "Turkey", MEAT, 0, ["05"], ["Turkey", "Ground turkey"]),
    (2043, "Duck, goose & other poultry", MEAT, 0, ["05"], [""]),
    # 06 Soups, Sauces, and Gravies (27 and 31: later soups, sauces and vegetable juices)
    (2050, "Sauces, gravies & dips", SWEETS, 0, ["06", "27"],
     ["Sauce", "Gravy", "Dip", r"CAMPBELL Soup Company, (PREGO|PACE|[^,]*gravy)", "FRANCO-AMERICAN",
      r"[^,]*gravy"]),
    (2051, "Soups, condensed (Campbell's)", VEGETABLES, 0, ["06", "27"],
     ["CAMPBELL Soup Company, CAMPBELL'S Red and White"]),
    (2052, "Soups, ready to serve (Campbell's)", VEGETABLES, 0, ["06", "27"], ["CAMPBELL Soup Company"]),
    (2053, "Soups, cream, chowder & bean", VEGETABLES, 0, ["06", "27"],
     [r"Soup, (cream|[^,]*chowder|[^,]*bisque|[^,]*stew|[^,]*bean|[^,]*pea\b|[^,]*lentil)"]),
    (2054, "Soups & broths", VEGETABLES, 0, ["06", "27"], [""]),
    (2055, "Tomato & vegetable juices", VEGETABLES, 0, ["31"], [""]),
    # 07 Sausages and Luncheon Meats
    (2060, "Sausages & hot dogs", MEAT, 0, ["07"],
     [r"[^,]*(sausage|frank|wurst|kielbasa|salami|pepperoni|chorizo|hot dog|wiener|smokies|links?\b)"]),
    (2061, "Deli & luncheon meats", MEAT, 0, ["07"], [""]),
    # 08 Breakfast Cereals
    (2070, "Cold cereals, General Mills, Post & Kashi", GRAINS, 0, ["08"],
     [r"Cereals? ready[- ]to[- ]eat, (GENERAL MILLS|POST|KASHI)"]),
    (2071, "Cold cereals, Kellogg's & Quaker", GRAINS, 0, ["08"],
     [r"Cereals? ready[- ]to[- ]eat, (KELLOGG|QUAKER)"]),
    (2072, "Cold cereals, other", GRAINS, 0, ["08"], [r"Cereals? ready[- ]to[- ]eat"]),
    (2073, "Hot cereals & cereal bars", GRAINS, 0, ["08"], [""]),
    # 09 Fruits and Fruit Juices
    (2080, "Fruit juices & nectars", FRUIT, 0, ["09"], [r"[^,]*(juice|nectar|drink|lemonade)"]),
    (2083, "Fruit, dried", FRUIT, 0, ["09"], [r".*\b(dried|dehydrated)\b"]),
    (2081, "Fruit, canned & frozen", FRUIT, 0, ["09"], [r".*\b(canned|frozen|sweetened|syrup|pack)\b"]),
    (2082, "Fruit, fresh", FRUIT, 0, ["09"], [""]),
    # 10 Pork Products
    (2090, "Pork loin", MEAT, 0, ["10"], ["Pork, fresh, loin", "Pork, fresh, composite"]),
    (2091, "Ham, bacon & cured pork", MEAT, 0, ["10"], ["Pork, cured", r"HORMEL Canadian"]),
    (2092, "Pork, other cuts", MEAT, 0, ["10"], [""]),
    # 11 Vegetables and Vegetable Products
    (2100, "Potatoes & sweet potatoes", VEGETABLES, 0, ["11"], [r"(Potato|Sweet potato|Yam)"]),
    (2101, "Beans & peas", VEGETABLES, 0, ["11"],
     [r"(Beans|Lima beans|Peas|Cowpeas|Mung|Yardlong|Hyacinth|Winged|Edamame|Soybeans|Pigeonpeas)"]),
    (2105, "Corn, squash & pumpkin", VEGETABLES, 0, ["11"], [r"(Corn|Succotash|Squash|Pumpkin)"]),
    (2106, "Tomatoes & peppers", VEGETABLES, 0, ["11"], [r"(Tomato|Peppers|Pimento)"]),
    (2102, "Vegetables, A to B", VEGETABLES, 0, ["11"], ["[a-b]"]),
    (2107, "Vegetables, C", VEGETABLES, 0, ["11"], ["c"]),
    (2103, "Vegetables, D to O", VEGETABLES, 0, ["11"], ["[d-o]"]),
    (2104, "Vegetables, P to Z", VEGETABLES, 0, ["11"], [""]),
    # 12 Nut and Seed Products
    (2110, "Nuts & seeds", MEAT, 0, ["12"], [""]),
    # 13 and 23 Beef Products
    (2120, "Beef, chuck", MEAT, 0, ["13", "23"], [r"Beef, chuck(?! eye)"]),
    (2121, "Beef, chuck eye & shoulder", MEAT, 0, ["13", "23"], ["Beef, chuck eye", "Beef, shoulder"]),
    (2122, "Beef, rib & rib eye", MEAT, 0, ["13", "23"], ["Beef, rib"]),
    (2123, "Beef, round", MEAT, 0, ["13", "23"], ["Beef, round", "Beef, bottom round", "Beef, eye of round"]),
    (2124, "Beef, loin & sirloin", MEAT, 0, ["13", "23"],
     [r"Beef, (short loin|loin|top loin|tenderloin|top sirloin|bottom sirloin|sirloin|t-bone|porterhouse)"]),
    (2125, "Beef, variety meats, cured & composite", MEAT, 0, ["13", "23"],
     [r"Beef, (variety|cured|carcass|composite|retail|sandwich|grass)"]),
    (2126, "Beef, brisket, flank, plate & ground", MEAT, 0, ["13", "23"], [""]),
    # 14 Beverages
    (2130, "Beer, wine & spirits", DRINKS, 0, ["14"],
     ["Alcoholic beverage", "Wine", "Malt beverage", "Whiskey sour", "Cocktail"]),
    (2131, "Coffee, tea & cocoa", DRINKS, 0, ["14"],
     ["Coffee", "Tea", "Hibiscus tea", "Cocoa", "Chocolate", "Carob", "Malted", "Dairy drink",
      "Strawberry-flavor beverage", "Eggnog-flavor"]),
    (2132, "Soft drinks, waters & other drinks", DRINKS, 0, ["14"], [""]),
    # 15 Finfish and Shellfish Products
    (2140, "Fish, A to L", MEAT, 0, ["15"], ["Fish, [a-l]"]),
    (2141, "Fish, M to Z", MEAT, 0, ["15"], ["Fish, ", "Salmon"]),
    (2142, "Shellfish", MEAT, 0, ["15"], [""]),
    # 16 Legume and Legume Products
    (2150, "Peanuts & peanut butter", MEAT, 0, ["16"], ["Peanut"]),
    (2151, "Soy foods & tofu", MEAT, 0, ["16"],
     ["Soy", "Tofu", "Vitasoy", "MORI-NU", "Tempeh", "Natto", "Miso", "SILK", "HOUSE FOODS", "Okara"]),
    (2153, "Meat substitutes", MEAT, 0, ["16"],
     [r"[^,]*meatless", "Vegetarian", "Meatballs", "GARDENBURGER", "MORNINGSTAR", "WORTHINGTON", "LOMA LINDA",
      "Meat extender", "Veggie"]),
    (2154, "Lentils, chickpeas & peas", MEAT, 0, ["16"],
     [r"(Lentils|Chickpeas|Hummus|Peas|Pigeon peas|Lupins|Broadbeans|Cowpeas|Carob|Papad|Falafel)"]),
    (2152, "Beans", MEAT, 0, ["16"], [""]),
    # 17 Lamb, Veal, and Game Products
    (2160, "Lamb, domestic", MEAT, 0, ["17"], ["Lamb, domestic"]),
    (2161, "Lamb, imported & variety meats", MEAT, 0, ["17"], ["Lamb"]),
    (2162, "Veal", MEAT, 0, ["17"], ["Veal"]),
    (2163, "Game meats", MEAT, 0, ["17"], [""]),
    # 18 Baked Products
    (2170, "Cookies & brownies", SWEETS, 0, ["18"], ["Cookie", "ARCHWAY", "Brownies"]),
    (2171, "Cakes & pies", SWEETS, 0, ["18"],
     ["Cake", "Pie", "Coffeecake", "Cheesecake", "Cream puff", "Eclair", "Strudel", "Cobbler"]),
    (2172, "Crackers", GRAINS, 0, ["18"], ["Crackers", "Crispbread", "Matzo", "Melba", "Rusk", "Zwieback"]),
    (2173, "Pastries, muffins & pancakes", GRAINS, 0, ["18"],
     ["Muffin", "Pancake", "Waffle", "French toast", "Toaster", "Doughnut", "Danish", "Sweet roll",
      "Croissant", "Pastry", "Popover", "Crepe", "Phyllo", "Puff pastry", "Keikitos", "Cinnamon"]),
    (2174, "Breads, rolls & bagels", GRAINS, 0, ["18"],
     ["Bread", "Roll", "Bagel", "English muffin", "Tortilla", "Biscuit", "Taco shell", "Pita", "Hush",
      "Focaccia", "Cornbread", "Stuffing"]),
    (2175, "Baking mixes, doughs & other baked goods", GRAINS, 0, ["18"], [""]),
    # 19 Sweets
    (2180, "Chips, popcorn & pretzels", SWEETS, 0, ["19", "25"],
     [r"(Snacks, )?[^,]*(chips|crisps|popcorn|pretzel|cakes|puffs|cornnuts|sticks|skins|twists|curls)"]),
    (2181, "Snack bars & other snacks", SWEETS, 0, ["19", "25"], ["Snacks", "Formulated bar", "Breakfast bar", "Granola"]),
    (2182, "Candy & chocolate", SWEETS, 0, ["19"],
     ["Candies", "Chocolate", "Baking chocolate", "Chewing gum", "Cocoa", "Fruit"]),
    (2183, "Puddings & desserts", SWEETS, 0, ["19"],
     ["Puddings", "Desserts", "Gelatin", "Egg custard", "Flan", "Rennin", "Pie filling", "Mousse", "Dulce",
      "Tapioca"]),
    (2184, "Sugars, syrups & toppings", SWEETS, 0, ["19"], [""]),
    # 20 Cereal Grains and Pasta
    (2190, "Pasta & noodles", GRAINS, 0, ["20"],
     ["Noodles", "Spaghetti", "Macaroni", "Pasta", "Rice noodles", "Vermicelli", "Couscous"]),
    (2191, "Flours & meals", GRAINS, 0, ["20"], [r"[^,]*(flour|meal|bran|germ|starch|semolina)"]),
    (2192, "Rice & grains", GRAINS, 0, ["20"], [""]),
    # 21 Fast Foods: the chains as restaurant menus, the generic dishes as two categories
    (2200, "McDonald's", MEAT, 1, ["21"], ["McDONALD'S"]),
    (2201, "Kentucky Fried Chicken", MEAT, 1, ["21"], ["KENTUCKY FRIED CHICKEN", "KFC"]),
    (2202, "Burger King", MEAT, 1, ["21"], ["BURGER KING"]),
    (2203, "Popeyes", MEAT, 1, ["21"], ["POPEYES"]),
    (2204, "Taco Bell", GRAINS, 1, ["21"], ["TACO BELL"]),
    (2205, "Wendy's", MEAT, 1, ["21"], ["WENDY'S"]),
    (2206, "Pizza chains", GRAINS, 1, ["21"],
     ["PIZZA HUT", "DOMINO'S", "PAPA JOHN'S", "LITTLE CAESARS", "Pizza chain"]),
    (2207, "Fast food: burgers & sandwiches", GRAINS, 0, ["21"],
     [r"Fast foods?, [^,]*(burger|sandwich|hotdog|hot dog|submarine|croissant|biscuit|english muffin|"
      r"bagel|griddle|roast beef|fish fillet|chicken fillet)"]),
    (2208, "Fast food: other dishes", GRAINS, 0, ["21"], [""]),
    # 22 Meals, Entrees, and Side Dishes
    (2210, "Meals, entrees & side dishes", GRAINS, 0, ["22"], [""]),
    # 35 American Indian/Alaska Native Foods
    (2220, "Native foods: meat, fish & sea mammals", MEAT, 0, ["35"],
     ["Fish", "Whale", "Seal", "Sea lion", "Walrus", "Caribou", "Moose", "Elk", "Buffalo", "Bear", "Deer",
      "Duck", "Owl", "Squirrel", "Mutton", "Octopus", "Cockles", "Chiton", "Ascidians", "Oopah",
      "Sea cucumber", "Smelt", "Steelhead", "Salmon,", "Oil", "Agutuk"]),
    (2221, "Native foods: plants, breads & stews", NONE, 0, ["35"], [""]),
    # 36 Restaurant Foods
    (2230, "Family restaurants", MEAT, 1, ["36"],
     ["APPLEBEE'S", "T.G.I. FRIDAY'S", "CRACKER BARREL", "DENNY'S", "Restaurant, family style"]),
    (2231, "Chinese & Latino restaurant dishes", GRAINS, 0, ["36"], [""]),
]

# Foods numbered outside the standard groups (42, 43, 44 and a few single ones) are filed with the group
# whose foods most often share their name's first term, else its first word; these have neither.
HOME_GROUPS = {
    "Creamy dressing": "04",
    "Mayonnaise": "04",
    "Imitation cheese": "01",
    "Milk dessert": "19",
    "Whipped topping": "19",
    "Pectin": "19",
    "Fruit-flavored drink": "14",
    "Fluid replacement": "14",
    "Vital wheat gluten": "20",
    "Frog legs": "17",
    "Turtle": "17",
    "Celery flakes": "11",
    "Turkey ham": "07",
    "Turkey bacon": "07",
    "Cocktail mix": "14",
    "Jellies": "19",
    "Vermicelli": "20",
    "Breakfast bars": "19",
    "Breakfast bar": "19",
    "Granola bar": "25",
    "Bean beverage": "14",
    "Ensure plus": "14",
    "Papad": "16",
    "Baked beans": "16",
    "Soybean": "16",
    "Fish sticks": "16",
    "Luncheon slices": "16",
    "Bacon bits": "16",
    "Meatballs": "16",
    "Vegetarian fillets": "16",
    "Vegetarian stew": "16",
    "Vegetarian meatloaf or patties": "16",
    "Whipped cream substitute": "01",
    "Eggs": "01",
    "Dove": "05",
    "Palm hearts": "11",
    "Yeast extract spread": "02",
    "Jellyfish": "15",
    "Mayonnaise dressing": "04",
    "AMARANTH FLAKES": "08",
}
STANDARD_GROUPS = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14",
                   "15", "16", "17", "18", "19", "20", "21", "22", "23", "25", "27", "31", "35", "36"}

# Measure names written the way the program's serving texts are: the metric third serving is derived
# from a first serving of the form "<count> cup", "<count> tbsp", "<count> fl oz", "<count> lb" or
# "<count> oz", optionally followed by ", <detail>".
MEASURE_NAMES = {"tablespoon": "tbsp", "teaspoon": "tsp", "ounce": "oz", "fluid ounce": "fl oz",
                 "pound": "lb"}

# The metric servings as the generator (and the upgrade) derive them from the first serving: each rule
# matches the end of the text or a ", " after the unit; a later rule overrides an earlier one.
METRIC_RULES = [("fl oz", "50 ml"), ("cup", "250 ml"), ("tbsp", "15 ml"), ("lb", "1 kg"), ("oz", "25 g")]


def metric_unit(unit):
    """The unit whose metric serving the generator gives a first serving, or None."""
    text = unit.lower()
    found = None
    for name, _ in METRIC_RULES:
        ends = text.endswith(" " + name) or (" " + name + ",") in text
        if name == "oz" and (text.endswith(" fl oz") or " fl oz," in text):
            ends = False
        if ends:
            found = name
    return found


def metric_label(unit):
    return dict(METRIC_RULES).get(metric_unit(unit) or "")


def counted_unit(unit):
    """The unit a serving text counts ("2 cup, chopped" counts cups), or None."""
    match = re.match(r"[0-9.]+ (cup|tbsp|fl oz|lb|oz)(,|$)", unit.lower())
    return match.group(1) if match else None


def number(value):
    """A figure as the data files write it: no exponent, no trailing zeros."""
    text = f"{value:.3f}".rstrip("0").rstrip(".")
    return "0" if text in ("", "-0") else text


def serving_text(amount, name):
    name = " ".join(name.split())
    for long, short in MEASURE_NAMES.items():
        if name.lower() == long or name.lower().startswith(long + " "):
            name = short + name[len(long):]
    # "cup (8 fl oz)" becomes "cup, 8 fl oz", so that the metric serving of a cup is derived.
    detail = re.fullmatch(r"(cup|tbsp|fl oz|lb|oz) ?\((.*)\)", name)
    if detail and detail.group(2).strip():
        name = f"{detail.group(1)}, {detail.group(2).strip()}"
    text = f"{number(amount)} {name}"
    # A text whose metric serving would be taken for another unit than the one it counts ("1 serving
    # 8 oz" would get 25 g for 8 oz as if for one) keeps its detail in parentheses, without commas.
    if metric_unit(text) and metric_unit(text) != counted_unit(text):
        first_digit = re.search(r"[0-9]", name)
        start = first_digit.start() if first_digit else 0
        detail = name[start:].replace(",", ";")
        if not (detail.startswith("(") and detail.endswith(")")):
            detail = f"({detail})"
        text = f"{number(amount)} {(name[:start].rstrip() + ' ' + detail).strip()}"
        if metric_unit(text) and metric_unit(text) != counted_unit(text):
            raise ValueError(f"cannot write the serving {amount} {name!r} without a wrong metric serving")
    return text


def shadows(later, earlier):
    """Meal entry selects the first serving that begins with the stored text (case ignored)."""
    return earlier.lower().startswith(later.lower())


def servings(measures):
    """The first two usable measures, none of which begins an earlier one, nor the metric serving."""
    chosen = []
    for amount, name, grams in measures:
        if grams <= 0 or amount <= 0 or not name.strip():
            continue
        text = serving_text(amount, name)
        if any(shadows(text, earlier) for earlier, _ in chosen):
            continue
        chosen.append((text, grams))
        if len(chosen) == 2:
            metric = metric_label(chosen[0][0])
            if metric and any(shadows(metric, unit) for unit, _ in chosen):
                chosen.pop()
                continue
            break
    return chosen or [("100 g", 100.0)]


def read_foods(jar):
    with zipfile.ZipFile(jar) as archive:
        names = archive.namelist()
        root = next(n.rsplit("/", 1)[0] for n in names if n.endswith("/deprecated.index"))
        deprecated = {line.split("|", 1)[0].strip()
                      for line in archive.read(root + "/deprecated.index").decode("latin-1").splitlines()
                      if line.strip()}
        foods = []
        for member in sorted(names):
            if not (member.startswith(root + "/") and member.endswith(".xml")):
                continue
            food = ET.fromstring(archive.read(member))
            uid = food.get("uid")
            if uid in deprecated:
                continue
            nutrients = {n.get("name"): float(n.get("amount")) for n in food.findall("nutrient")}
            measures = [(float(m.get("amount")), m.get("name"), float(m.get("grams")))
                        for m in food.findall("measure")]
            foods.append({"uid": uid, "name": " ".join(food.get("name").split()), "nutrients": nutrients,
                          "measures": measures})
    return foods, len(deprecated)


def first_term(name):
    return name.split(",", 1)[0].strip()


def first_word(name):
    return re.split(r"[ ,-]", name.strip(), 1)[0].lower()


def usda_group(food, home, home_words):
    group = food["uid"][:2]
    if group in STANDARD_GROUPS:
        return group
    term = first_term(food["name"])
    if term in HOME_GROUPS:
        return HOME_GROUPS[term]
    if term in home:
        return home[term]
    word = first_word(food["name"])
    if word in home_words:
        return home_words[word]
    raise ValueError(f"no USDA group to file {food['uid']} {food['name']!r} with; add it to HOME_GROUPS")


def categorise(foods):
    terms, words = defaultdict(Counter), defaultdict(Counter)
    for food in foods:
        if food["uid"][:2] in STANDARD_GROUPS:
            terms[first_term(food["name"])][food["uid"][:2]] += 1
            words[first_word(food["name"])][food["uid"][:2]] += 1
    home = {term: groups.most_common(1)[0][0] for term, groups in terms.items()}
    home_words = {word: groups.most_common(1)[0][0] for word, groups in words.items()}
    rules = [(row, [re.compile(p, re.IGNORECASE) for p in row[5]]) for row in CATEGORIES]
    members = defaultdict(list)
    for food in foods:
        group = usda_group(food, home, home_words)
        for row, patterns in rules:
            if group in row[4] and any(p.match(food["name"]) for p in patterns):
                members[row[0]].append(food)
                break
        else:
            raise ValueError(f"no category for {food['uid']} {food['name']!r}")
    wrong = [f"{row[1]!r} holds {len(members[row[0]])} foods" for row in CATEGORIES
             if not 0 < len(members[row[0]]) <= MAX_CATEGORY_SIZE]
    if wrong:
        raise ValueError(f"categories must hold 1 to {MAX_CATEGORY_SIZE} foods: " + "; ".join(wrong))
    return members


def read_csv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def write_csv(path, header, rows):
    out = io.StringIO()
    writer = csv.writer(out, lineterminator="\n")
    writer.writerow(header)
    writer.writerows(rows)
    Path(path).write_text(out.getvalue(), encoding="utf-8")


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[3].strip(), file=sys.stderr)
        return 2
    jar, folder = Path(sys.argv[1]), Path(sys.argv[2])
    foods, deprecated = read_foods(jar)

    # Keep the restaurant menus and their dishes.
    category_header = ["RefID", "Description", "FoodGroup", "IsMenu"]
    food_header = ["RefID", "Description", "CategoryRefID", "Calories", "Protein", "Fat", "Carbs", "Fiber",
                   "Unit1", "Weight1", "Unit2", "Weight2"]
    menus = [r for r in read_csv(folder / "categories.csv")
             if r["IsMenu"] == "1" and int(r["RefID"]) < CATEGORIES[0][0]]
    menu_ids = {r["RefID"] for r in menus}
    dishes = [r for r in read_csv(folder / "foods.csv") if r["CategoryRefID"] in menu_ids]
    names = {r["Description"].lower() for r in dishes}

    skipped = []
    usable = []
    for food in foods:
        n = food["nutrients"]
        if "Energy" not in n:
            skipped.append(f"{food['uid']} {food['name']} (no energy value)")
        elif food["name"].lower() in names:
            skipped.append(f"{food['uid']} {food['name']} (name used twice)")
        else:
            names.add(food["name"].lower())
            usable.append(food)
    members = categorise(usable)

    category_rows = [[r[h] for h in category_header] for r in menus]
    category_rows += [[refid, name, group, menu] for refid, name, group, menu, _, _ in CATEGORIES]
    food_rows = [[r[h] for h in food_header] for r in dishes]
    for refid, *_ in CATEGORIES:
        for food in sorted(members[refid], key=lambda f: f["uid"]):
            n = food["nutrients"]
            units = servings(food["measures"])
            unit2, weight2 = units[1] if len(units) > 1 else ("", 0)
            food_rows.append([FOOD_REFID_BASE + int(food["uid"]), food["name"], refid,
                              number(n.get("Energy", 0)), number(n.get("Protein", 0)), number(n.get("Fat", 0)),
                              number(n.get("Carbs", 0)), number(n.get("Fiber", 0)), units[0][0],
                              number(units[0][1]), unit2, number(weight2)])
    food_rows.sort(key=lambda r: int(r[0]))

    write_csv(folder / "categories.csv", category_header, category_rows)
    write_csv(folder / "foods.csv", food_header, food_rows)
    sizes = sorted(len(m) for m in members.values())
    print(f"{len(foods)} foods read ({deprecated} deprecated numbers left out), {len(skipped)} skipped, "
          f"{len(food_rows) - len(dishes)} written with {len(dishes)} menu dishes; "
          f"{len(CATEGORIES)} categories of {sizes[0]} to {sizes[-1]} foods")
    for line in skipped:
        print("  skipped " + line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
