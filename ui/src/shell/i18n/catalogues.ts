// Gathers every feature's fragment of the catalogues `common` and `ais` into one resource
// object per language, so features add keys without editing a shared file.
export const LANGUAGES = ["en", "fr", "ar"] as const;
export const NAMESPACES = ["common", "ais"] as const;

export type Namespace = (typeof NAMESPACES)[number];
type Tree = { [key: string]: unknown };
export type Resources = Record<string, Record<Namespace, Tree>>;

function isTree(value: unknown): value is Tree {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** Deep-merges `source` into `target`; a key two fragments both define as text is reported. */
function mergeInto(target: Tree, source: Tree, where: string, onClash: (key: string) => void): void {
  for (const [key, value] of Object.entries(source)) {
    const existing = target[key];
    if (isTree(existing) && isTree(value)) mergeInto(existing, value, `${where}${key}.`, onClash);
    else {
      if (existing !== undefined) onClash(`${where}${key}`);
      target[key] = isTree(value) ? structuredClone(value) : value;
    }
  }
}

const FRAGMENT_NAME = /\/i18n\/(common|ais)\.([a-z]{2})\.json$/;

/** Builds the resources from fragment modules keyed by their file path. */
export function mergeFragments(
  fragments: Record<string, unknown>,
  onClash: (key: string) => void = () => undefined,
): Resources {
  const resources: Resources = {};
  for (const lang of LANGUAGES) resources[lang] = { common: {}, ais: {} };
  for (const path of Object.keys(fragments).sort()) {
    const match = FRAGMENT_NAME.exec(path);
    if (!match) continue;
    const [, ns, lang] = match as unknown as [string, Namespace, string];
    const module = fragments[path];
    const content = isTree(module) && isTree(module.default) ? module.default : module;
    if (!isTree(content)) continue;
    resources[lang] ??= { common: {}, ais: {} };
    mergeInto(resources[lang][ns], content, `${lang}/${ns}:`, onClash);
  }
  return resources;
}
