// Text changes that WebKit follows with a run of display frames: a text node's characters edited in
// place, where putting a new node in its place starts none.

/** The new texts of `root`'s text nodes edited in place while `run` ran. */
export function inPlaceTextEdits(root: Node, run: () => void): string[] {
  const edits: string[] = [];
  const keep = (records: MutationRecord[]) => {
    for (const record of records) if (record.type === "characterData") edits.push(record.target.nodeValue ?? "");
  };
  // Records delivered while `run` flushes its updates reach the callback, the rest are taken here.
  const watch = new MutationObserver(keep);
  watch.observe(root, { characterData: true, subtree: true });
  run();
  keep(watch.takeRecords());
  watch.disconnect();
  return edits;
}
