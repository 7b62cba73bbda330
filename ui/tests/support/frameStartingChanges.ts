// Changes that WebKit follows with a run of display frames: a text node's characters edited in
// place (putting a new text node in its place starts none) and an SVG element put into the page.
// Any element put in is reported, as any may carry an icon: what changes every few seconds only
// sets attributes and replaces whole text nodes.

/** The changes of `root` made while `run` ran that start display frames: `text "…"` for a text
 * edited in place, `<tag>` for an element put in. */
export function frameStartingChanges(root: Node, run: () => void): string[] {
  const changes: string[] = [];
  const keep = (records: MutationRecord[]) => {
    for (const record of records) {
      if (record.type === "characterData") changes.push(`text "${record.target.nodeValue ?? ""}"`);
      for (const node of record.addedNodes) if (node instanceof Element) changes.push(`<${node.localName}>`);
    }
  };
  // Records delivered while `run` flushes its updates reach the callback, the rest are taken here.
  const watch = new MutationObserver(keep);
  watch.observe(root, { characterData: true, childList: true, subtree: true });
  run();
  keep(watch.takeRecords());
  watch.disconnect();
  return changes;
}
