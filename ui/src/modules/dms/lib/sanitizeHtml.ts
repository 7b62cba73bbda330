// The one sanitiser of HTML made from a document's own content (Word pages). Formatting,
// headings, lists, tables, links and embedded pictures stay; scripts, handlers, styles, forms,
// frames, plugins, SVG and MathML go. Links keep only web and mail addresses (they are never
// followed in the app); pictures, sound and video keep only data addresses, so a document cannot
// make the page fetch anything.
import DOMPurify from "dompurify";

const LINK = /^(?:https?:|mailto:)/i;
const EMBEDDED = { IMG: /^data:image\//i, VIDEO: /^data:video\//i, AUDIO: /^data:audio\//i, SOURCE: /^data:(?:audio|video)\//i, TRACK: /^data:text\/vtt[;,]/i } as const;
const POSTER = /^data:image\//i;

const FORBID_TAGS = ["style", "form", "input", "button", "select", "option", "textarea", "iframe", "frame", "object", "embed", "svg", "math", "link", "meta", "base"];

let purifier: ReturnType<typeof DOMPurify> | null = null;

// A media element whose source lies outside the document goes whole: without its address it
// would only show an empty player.
function fetchesOutside(node: Element): boolean {
  const allowed = EMBEDDED[node.tagName as keyof typeof EMBEDDED];
  if (!allowed) return false;
  const src = node.getAttribute("src");
  if (node.tagName === "IMG" && src === null) return true;
  if (src !== null && !allowed.test(src.trim())) return true;
  const poster = node.getAttribute("poster");
  return poster !== null && !POSTER.test(poster.trim());
}

function instance(): ReturnType<typeof DOMPurify> {
  if (purifier) return purifier;
  const made = DOMPurify(window);
  made.addHook("afterSanitizeAttributes", (node) => {
    if (node.tagName === "A") {
      const href = node.getAttribute("href");
      if (href !== null && !LINK.test(href.trim())) node.removeAttribute("href");
      node.removeAttribute("target");
    }
    if (fetchesOutside(node)) node.remove();
  });
  purifier = made;
  return made;
}

export function sanitizeHtml(html: string): string {
  return instance().sanitize(html, {
    USE_PROFILES: { html: true },
    FORBID_TAGS,
    FORBID_ATTR: ["style", "srcset", "formaction", "action", "background", "ping"],
    ALLOWED_URI_REGEXP: /^(?:https?:|mailto:|data:image\/|#)/i,
  });
}
