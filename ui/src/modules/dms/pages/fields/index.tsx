import { NamedPage } from "../../../common/NamedPage";

export default function FieldsPage() {
  return <NamedPage title="Fields" />;
}
