// Which picture of a presentation is the first slide's: the first one its shapes show, found
// through the slide's relationships, not whichever picture the archive happens to list first.

/** The relationships part of a slide part: ppt/slides/slide1.xml → ppt/slides/_rels/slide1.xml.rels. */
export function relationshipsOf(partName: string): string {
  const slash = partName.lastIndexOf("/");
  return `${partName.slice(0, slash + 1)}_rels/${partName.slice(slash + 1)}.rels`;
}

/** A relationship's target read from its source part's folder ("../media/a.png" from ppt/slides/ is ppt/media/a.png). */
export function resolveTarget(partName: string, target: string): string {
  const parts = target.startsWith("/") ? [] : partName.split("/").slice(0, -1);
  for (const segment of target.split("/")) {
    if (segment === "..") parts.pop();
    else if (segment !== "." && segment !== "") parts.push(segment);
  }
  return parts.join("/");
}

const attribute = (element: string, name: string) => new RegExp(`\\s${name}="([^"]*)"`).exec(element)?.[1];

/** The archive names of the pictures a slide shows, in the order its shapes embed them. */
export function slidePictureNames(partName: string, slideXml: string, relsXml: string): string[] {
  const targets = new Map<string, string>();
  for (const [element] of relsXml.matchAll(/<Relationship\s[^>]*>/g)) {
    const id = attribute(element, "Id");
    const target = attribute(element, "Target");
    if (id && target && attribute(element, "TargetMode") !== "External") targets.set(id, resolveTarget(partName, target));
  }
  return [...slideXml.matchAll(/<a:blip\s[^>]*?r:embed="([^"]*)"/g)].map((match) => targets.get(match[1])).filter((name): name is string => name !== undefined);
}
