// The card a template will show in the list, drawn while its name is not empty.
import { templateTypeInfo } from "./templateRules";
import { Named } from "../../../kit/Isolate";

export function TemplatePreview({ name, description, templateType }: { name: string; description: string; templateType: string }) {
  if (!name.trim()) return null;
  const type = templateTypeInfo(templateType);
  const Icon = type.icon;
  return (
    <div className="ais-tpl-preview" aria-label="Preview">
      <span className="ais-tpl-preview-icon" style={{ color: type.color, background: `${type.color}1f` }}>
        <Icon size={16} />
      </span>
      <span className="ais-tpl-preview-text">
        <strong>
          <Named text={name} />
        </strong>
        {description.trim() && (
          <small>
            <Named text={description} />
          </small>
        )}
      </span>
      <span className="ais-type" style={{ color: type.color, background: `${type.color}14` }}>
        <Icon size={12} /> {type.label}
      </span>
    </div>
  );
}
