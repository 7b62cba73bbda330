// The one sanitiser of HTML made from a document's own content (Word pages, sheets). Formatting,
// headings, lists, tables, links and embedded pictures stay; scripts, handlers, styles, forms,
// frames, plugins, SVG and MathML go. Links keep only web and mail addresses; pictures keep only
// data addresses, so a document cannot make the page fetch anything.
import DOMPurify from "dompurify";

const LINK = /^(?:https?:|mailto:)/i;
const PICTURE = /^data:image\//i;

const FORBID_TAGS = ["style", "form", "input", "button", "select", "option", "textarea", "iframe", "frame", "object", "embed", "svg", "math", "link", "meta", "base"];

let purifier: ReturnType<typeof DOMPurify> | null = null;

function instance(): ReturnType<typeof DOMPurify> {
  if (purifier) return purifier;
  const made = DOMPurify(window);
  made.addHook("afterSanitizeAttributes", (node) => {
    if (node.tagName === "A") {
      const href = node.getAttribute("href");
      if (href !== null && !LINK.test(href.trim())) node.removeAttribute("href");
      node.removeAttribute("target");
    }
    if (node.tagName === "IMG") {
      const src = node.getAttribute("src");
      if (src === null || !PICTURE.test(src.trim())) node.remove();
    }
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
