import { DocumentViewByIdRoute } from "../../../view/DocumentViewByIdRoute";

export default DocumentViewByIdRoute;
