// Which part of the UI may import which: relative imports are resolved against src/ and checked
// against the table the config gives, so an import of another module's inside fails however many
// "../" it is written with.
import path from "node:path";

const SRC = path.join(import.meta.dirname, "..", "src");

function areaPath(file) {
  return path.relative(SRC, file).split(path.sep).join("/");
}

const withoutExtension = (target) => target.replace(/\.(tsx?|jsx?|css|json|svg)$/, "").replace(/\/index$/, "");

/** @type {import("eslint").Rule.RuleModule} */
const importBoundaries = {
  meta: {
    type: "problem",
    schema: [
      {
        type: "array",
        items: {
          type: "object",
          properties: {
            from: { type: "string" },
            allow: { type: "array", items: { type: "string" } },
            deny: { type: "array", items: { type: "string" } },
            message: { type: "string" },
          },
          required: ["from", "message"],
          additionalProperties: false,
        },
      },
    ],
  },
  create(context) {
    const here = areaPath(context.filename);
    if (here.startsWith("..")) return {};
    const zones = (context.options[0] ?? []).filter((zone) => new RegExp(zone.from).test(here));
    if (zones.length === 0) return {};
    const check = (node) => {
      const source = node?.type === "Literal" ? node.value : undefined;
      if (typeof source !== "string" || !source.startsWith(".")) return;
      const target = withoutExtension(areaPath(path.resolve(path.dirname(context.filename), source)));
      if (target.startsWith("..")) return;
      for (const zone of zones) {
        const allowed = zone.allow ? zone.allow.some((pattern) => new RegExp(pattern).test(target)) : true;
        const denied = (zone.deny ?? []).some((pattern) => new RegExp(pattern).test(target));
        if (!allowed || denied) {
          context.report({ node, message: `${zone.message} (${target})` });
          return;
        }
      }
    };
    return {
      ImportDeclaration: (node) => check(node.source),
      ExportNamedDeclaration: (node) => check(node.source),
      ExportAllDeclaration: (node) => check(node.source),
      ImportExpression: (node) => check(node.source),
    };
  },
};

export const boundaries = { rules: { imports: importBoundaries } };
